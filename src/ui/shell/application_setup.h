#pragma once

// What the editor program does before its main window: the interface's language, the
// application's names (the desktop entry's too) and icon, the typeface substitutions, and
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

// Names and icon; call once, right after the QApplication is made. The label fonts come
// after the start arguments (InstallFontSubstitutions), which --help and --version need not wait for.
void SetUpApplication(QApplication& app);

struct StartOptions
{
    bool splash = true;
    QString file; // a label file to open after start-up; empty for none
    QString error; // a usage error to report (the program then ends with status 2)
};

// Reads the editor's command line (arguments[0] is the program). The switches "Embedding" and
// "Automation" after "/" or "-", in any letter case, turn the splash screen off; one file may
// be named; "--lang" takes "zh" or "en".
StartOptions ParseStartArguments(const QStringList& arguments);

} // namespace lumtrax
