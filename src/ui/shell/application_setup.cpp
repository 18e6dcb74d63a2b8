/*
 * Prepares the program before its main window: names and icon, the reading of the command line,
 * and an event dispatch that survives a lack of memory. ParseStartArguments filters out the splash
 * switches first, then hands the remaining arguments to QCommandLineParser and checks the language
 * and the number of files. Usage errors go back in StartOptions::error for the caller to report,
 * while help and version output end the process from inside the parse.
 */
#include "ui/shell/application_setup.h"

#include "ui/platform/qt_prompts.h"
#include "ui/shell/toolbar_icons.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <new>

namespace lumtrax {

namespace {

// The length test comes first, so front() is not reached on an empty argument. Just one leading
// character is removed: "/embedding" matches, while "--embedding" leaves "-embedding", does not
// match and goes on to the parser.
bool IsSplashSwitch(const QString& argument)
{
    if (argument.size() < 2
        || (argument.front() != QLatin1Char('/') && argument.front() != QLatin1Char('-')))
        return false;
    const QString word = argument.mid(1);
    return word.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0;
}

struct StartArguments
{
    Q_DECLARE_TR_FUNCTIONS(StartArguments)
};

} // namespace

bool EditorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // Building the message needs memory too, so a second failure falls back to a fixed text on
        // stderr. Neither exception may travel on into Qt's event loop.
        try {
            QtPrompts(activeWindow()).Warning(kOutOfMemoryMessage);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "lumtrax: out of memory\n");
        }
        return false;
    }
}

void SetUpApplication(QApplication&)
{
    QApplication::setApplicationName(QStringLiteral("lumtrax"));
    QApplication::setApplicationVersion(QStringLiteral(LUMTRAX_VERSION));
    // The desktop entry's name: the desktop matches the windows to the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(LUMTRAX_APP_ID));
    QApplication::setWindowIcon(ApplicationIcon());
}

StartOptions ParseStartArguments(const QStringList& arguments)
{
    StartOptions options;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The program's name at index 0 stays in the list, because QCommandLineParser takes the
        // first entry as that name and skips it.
        if (i > 0 && IsSplashSwitch(arguments[i]))
            options.splash = false;
        else
            rest.append(arguments[i]);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(StartArguments::tr("标签打印程序：编辑并打印线缆标识页面。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption language(QStringLiteral("lang"),
        StartArguments::tr("界面的语言：zh（中文）或 en（英文），只用于本次启动"),
        QStringLiteral("zh|en"));
    parser.addOption(language);
    parser.addPositionalArgument(QStringLiteral("FILE.lab"),
        StartArguments::tr("启动后打开的标签文件"), QStringLiteral("[FILE.lab]"));
    // parse() reports a bad option by returning false; process() would print the error and end the
    // program itself.
    if (!parser.parse(rest)) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(help) || parser.isSet(version)) {
        // Both calls end the program, so nothing below runs after them; with both switches given,
        // the help wins.
        if (parser.isSet(help))
            parser.showHelp(0); // prints and ends the program
        parser.showVersion();
    }
    if (parser.isSet(language)) {
        const QString code = parser.value(language);
        if (code != QLatin1String("zh") && code != QLatin1String("en")) {
            options.error = StartArguments::tr("--lang 只能是 zh 或 en");
            return options;
        }
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        options.error = StartArguments::tr("只能打开一个标签文件");
        return options;
    }
    if (!files.isEmpty())
        options.file = QFileInfo(files.front()).absoluteFilePath();
    return options;
}

} // namespace lumtrax
