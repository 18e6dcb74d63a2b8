#pragma once

// The about box "关于本系统": the program's picture, name, version and purpose.

#include <QDialog>

namespace lumtrax {

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace lumtrax
