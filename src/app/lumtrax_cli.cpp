// lumtrax-cli: the core of the label editor without windows, for scripts and for checking
// labels.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"
#include "core/model/settings_file.h"
#include "ui/platform/font_setup.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_strings.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct Subcommand
{
    const char* name;
    const char* summary;
    int (*run)(const QStringList&, const lumtrax::cli::CliContext&);
};

const Subcommand kSubcommands[] = {
    { "show", "the header and every page's nine columns of a label file", lumtrax::cli::RunShow },
    { "check", "the fit test of every page as stored", lumtrax::cli::RunCheck },
    { "print", "the print job, to a file or to a printer port", lumtrax::cli::RunPrint },
    { "render", "a page drawn into a PNG, or every label of the job into a PDF",
        lumtrax::cli::RunRender },
    { "import", "text, table (.csv, .tsv) or label files into a new label file",
        lumtrax::cli::RunImport },
    { "export", "the page contents into a text file, one a line", lumtrax::cli::RunExport },
    { "decode", "a printer stream explained, with its images", lumtrax::cli::RunDecode },
};

void PrintHelp(std::FILE* to)
{
    std::fprintf(to,
        "Usage: lumtrax-cli SUBCOMMAND [ARGUMENTS]\n"
        "       lumtrax-cli SUBCOMMAND --help\n"
        "       lumtrax-cli help SUBCOMMAND\n\n"
        "Subcommands:\n");
    for (const Subcommand& s : kSubcommands)
        std::fprintf(to, "  %-8s %s\n", s.name, s.summary);
    std::fprintf(to,
        "\nOptions:\n"
        "  -h, --help   this text (SUBCOMMAND --help: the usage, options and exit status)\n"
        "  --version    the program's version\n"
        "  --lang zh|en the language of the notes, the progress and the editor's messages\n"
        "               (before the subcommand)\n"
        "  -q, --quiet  (after the subcommand) nothing on standard error but errors\n");
}

const Subcommand* FindSubcommand(const QString& name)
{
    for (const Subcommand& s : kSubcommands)
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

// Qt's own diagnostics (platform notes and the like) would clutter the one-line errors
// that scripts read; only fatal ones pass.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "lumtrax-cli: %s\n", message.toUtf8().constData());
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Font measurement and drawing need a Qt platform, never a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A printer that goes away is a write error, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);

    qInstallMessageHandler(QuietQtMessages);
    // The settings, made once; the messages that come from the editor's core follow the
    // editor's choice of language.
    lumtrax::SettingsFile settings(lumtrax::SettingsFile::DefaultPath());
    const lumtrax::Language language = lumtrax::StartLanguage(argc, argv, settings);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("lumtrax-cli"));
    QGuiApplication::setApplicationVersion(QStringLiteral(LUMTRAX_VERSION));
    const lumtrax::InterfaceTranslation translation(language, false);

    // File names are bytes: QCommandLineParser gets them so that they come back whole (argv
    // as the application left it, without the options that are Qt's own).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << lumtrax::FileNameToQStringKeepingBytes(argv[i]);
    // "--lang zh|en" before the subcommand (StartLanguage has taken its value already).
    if (!arguments.isEmpty()
        && (arguments.first() == QLatin1String("--lang")
            || arguments.first().startsWith(QLatin1String("--lang=")))) {
        const QString option = arguments.takeFirst();
        QString code = option.mid(static_cast<qsizetype>(std::strlen("--lang=")));
        if (option == QLatin1String("--lang") && !arguments.isEmpty())
            code = arguments.takeFirst();
        if (code != QLatin1String("zh") && code != QLatin1String("en")) {
            lumtrax::cli::PrintError(QStringLiteral("--lang must be zh or en"));
            return lumtrax::cli::kExitUsage;
        }
    }
    if (arguments.isEmpty()) {
        PrintHelp(stderr);
        return lumtrax::cli::kExitUsage;
    }
    const QString first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")
        || (first == QLatin1String("help") && arguments.size() == 1)) {
        PrintHelp(stdout);
        return lumtrax::cli::kExitOk;
    }
    if (first == QLatin1String("--version")) {
        std::printf("lumtrax-cli %s\n", LUMTRAX_VERSION);
        return lumtrax::cli::kExitOk;
    }
    // "help SUBCOMMAND" is "SUBCOMMAND --help".
    if (first == QLatin1String("help")) {
        if (arguments.size() != 2 || !FindSubcommand(arguments[1])) {
            lumtrax::cli::PrintError(
                QStringLiteral("help: no subcommand '%1'; see lumtrax-cli --help")
                    .arg(arguments.mid(1).join(QLatin1Char(' '))));
            return lumtrax::cli::kExitUsage;
        }
        arguments = { arguments[1], QStringLiteral("--help") };
    }
    const Subcommand* subcommand = FindSubcommand(arguments.first());
    if (!subcommand) {
        lumtrax::cli::PrintError(
            QStringLiteral("unknown subcommand or option '%1'; see lumtrax-cli --help")
                .arg(arguments.first()));
        return lumtrax::cli::kExitUsage;
    }
    // The same font table as the editor's, fontconfig included.
    lumtrax::InstallFontSubstitutions();
    // What the subcommands are wired with is made here, once.
    const lumtrax::cli::CliContext context { settings };
    try {
        return subcommand->run(arguments, context);
    } catch (const std::bad_alloc&) {
        // Input within the limits can still be more than this machine holds.
        std::fprintf(stderr, "lumtrax-cli: %s: out of memory\n", subcommand->name);
        return lumtrax::cli::kExitUsage;
    }
}
