#pragma once

// The "确定" (default, accepts) and "关闭" (rejects) buttons of the small format dialogs.

class QDialog;
class QDialogButtonBox;

namespace lumtrax {

QDialogButtonBox* AddOkCloseButtons(QDialog* dialog);

} // namespace lumtrax
