#pragma once

// "页面重复次数": how many times the selected pages are printed in succession. Opens on the
// count it is given (the first selected page's, RepeatDialogPreset) and gives back the chosen
// count after "确定".

#include <QDialog>

class QComboBox;

namespace lumtrax {

class RepeatDialog : public QDialog
{
    Q_OBJECT
public:
    // `preset`: 1 to 100 (held to that range).
    explicit RepeatDialog(int preset, QWidget* parent = nullptr);

    int Count() const; // 1 to 100

    QComboBox* CountBox() const { return count_; }

private:
    QComboBox* count_ = nullptr;
};

} // namespace lumtrax
