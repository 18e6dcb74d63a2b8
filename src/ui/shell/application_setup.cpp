#include "ui/shell/application_setup.h"

#include "ui/platform/font_setup.h"
#include "ui/platform/qt_prompts.h"
#include "ui/shell/toolbar_icons.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace lumtrax {

namespace {

bool IsSplashSwitch(const QString& argument)
{
    if (argument.size() < 2
        || (argument.front() != QLatin1Char('/') && argument.front() != QLatin1Char('-')))
        return false;
    const QString word = argument.mid(1);
    return word.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0;
}

bool NamesChinese(const char* locale)
{
    return locale && std::strncmp(locale, "zh", 2) == 0;
}

} // namespace

bool EditorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        try {
            QtPrompts(activeWindow()).Warning(kOutOfMemoryMessage);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "lumtrax: out of memory\n");
        }
        return false;
    }
}

void PreferChineseLocale()
{
    const char* all = std::getenv("LC_ALL");
    if (all && *all)
        return;
    const char* lang = std::getenv("LANG");
    for (const char* category : { "LC_TIME", "LC_MESSAGES" }) {
        const char* set = std::getenv(category);
        if (!NamesChinese(set && *set ? set : lang))
            setenv(category, "zh_CN.UTF-8", 1);
    }
}

void SetUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("lumtrax"));
    QApplication::setApplicationVersion(QStringLiteral(LUMTRAX_VERSION));
    // The desktop entry's name: the desktop matches the windows to the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(LUMTRAX_APP_ID));
    QApplication::setWindowIcon(ApplicationIcon());
    // The program speaks Chinese whatever the locale: Qt's own dialogs (file choosers,
    // the font dialog) too, where the translations are installed.
    auto* translator = new QTranslator(&app);
    if (translator->load(
            QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    InstallFontSubstitutions();
    // What Qt formats with the default locale (the file types' names, for one) is Chinese too.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

StartOptions ParseStartArguments(const QStringList& arguments)
{
    StartOptions options;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (i > 0 && IsSplashSwitch(arguments[i]))
            options.splash = false;
        else
            rest.append(arguments[i]);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("标签打印程序：编辑并打印线缆标识页面。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.lab"), QStringLiteral("启动后打开的标签文件"),
        QStringLiteral("[FILE.lab]"));
    if (!parser.parse(rest)) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(help) || parser.isSet(version)) {
        if (parser.isSet(help))
            parser.showHelp(0); // prints and ends the program
        parser.showVersion();
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        options.error = QStringLiteral("只能打开一个标签文件");
        return options;
    }
    if (!files.isEmpty())
        options.file = QFileInfo(files.front()).absoluteFilePath();
    return options;
}

} // namespace lumtrax
