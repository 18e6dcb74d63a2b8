#pragma once

#include <QMainWindow>

namespace lumtrax {

// The main window of the editor.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace lumtrax
