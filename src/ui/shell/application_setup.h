#pragma once

// What the editor program does before its main window: the application's names (the desktop
// entry's too) and icon, the Chinese texts of Qt's own dialogs, the typeface substitutions, and
// reading the command line.

#include <QApplication>
#include <QString>
#include <QStringList>

namespace lumtrax {

// The editor's application object. Memory that runs out while an event is handled ends that
// event with the memory message instead of ending the program (and the unsaved document).
class EditorApplication : public QApplication
{
public:
    EditorApplication(int& argc, char** argv)
        : QApplication(argc, argv)
    { }
    bool notify(QObject* receiver, QEvent* event) override;
};

// Before the QApplication is made: Qt's own dialogs write sizes and dates in the system's
// locale (the file choosers' columns), so unless the environment names a Chinese locale
// already, the formats of times and the names of units become Chinese (LC_TIME and
// LC_MESSAGES "zh_CN.UTF-8"). A locale forced with LC_ALL is left as it is.
void PreferChineseLocale();

// Names, icon, translations and fonts; call once, right after the QApplication is made.
void SetUpApplication(QApplication& app);

struct StartOptions
{
    bool splash = true;
    QString file; // a label file to open after start-up; empty for none
    QString error; // a usage error to report (the program then ends with status 2)
};

// Reads the editor's command line (arguments[0] is the program). The switches "Embedding" and
// "Automation" after "/" or "-", in any letter case, turn the splash screen off; one file may
// be named.
StartOptions ParseStartArguments(const QStringList& arguments);

} // namespace lumtrax
