// lumtrax-cli: the core of the label editor without windows, for scripts and for checking
// labels.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"
#include "ui/platform/font_setup.h"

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
    const char* usage;
    int (*run)(const QStringList&);
};

const Subcommand kSubcommands[] = {
    { "show", "show  FILE.lab [--json]                the header and every page's nine columns",
        lumtrax::cli::RunShow },
    { "check", "check FILE.lab [--json] [--dpi N]      the fit test of every page as stored",
        lumtrax::cli::RunCheck },
    { "print",
        "print FILE.lab (--output PATH | --port LPTn) [--mode text|graphic] [--material N]\n"
        "      [--diameter N] [--copies N] [--pages LIST] [--no-clear] [--output-only]\n"
        "      [--replace-font NAME] [--buffer-full yes|no] [--dpi N]",
        lumtrax::cli::RunPrint },
    { "render",
        "render FILE.lab --page N -o OUT.png [--dpi N] [--printer] [--counter K] [--info]\n"
        "       FILE.lab --all -o OUT.pdf|OUT.png [--pages LIST] [--dpi N] [--printer]",
        lumtrax::cli::RunRender },
    { "import",
        "import INPUT... -o OUT.lab            text, table (.csv, .tsv) or label files into a new\n"
        "      label file; tables: [--separator ,|;|tab] [--header|--no-header]\n"
        "      [--encoding utf-8|gbk] [--line1 N] [--line2 N] [--quantity N]\n"
        "      [--format-from FILE.lab[:PAGE]] [--keep-escapes] [--dpi N]",
        lumtrax::cli::RunImport },
    { "export", "export FILE.lab -o OUT.txt [--pages LIST]  the page contents, one per line",
        lumtrax::cli::RunExport },
    { "decode",
        "decode STREAM.bin [-o OUT.pdf|OUT.png] [--json]  a printer stream explained, its images",
        lumtrax::cli::RunDecode },
};

void PrintHelp()
{
    std::printf("Usage: lumtrax-cli SUBCOMMAND [ARGUMENTS]\n\nSubcommands:\n");
    for (const Subcommand& s : kSubcommands)
        std::printf("  %s\n", s.usage);
    std::printf("\nOptions:\n  --help      this text\n  --version   the program's version\n");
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
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("lumtrax-cli"));
    QGuiApplication::setApplicationVersion(QStringLiteral(LUMTRAX_VERSION));

    const QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        PrintHelp();
        return lumtrax::cli::kExitUsage;
    }
    const QString first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintHelp();
        return lumtrax::cli::kExitOk;
    }
    if (first == QLatin1String("--version")) {
        std::printf("lumtrax-cli %s\n", LUMTRAX_VERSION);
        return lumtrax::cli::kExitOk;
    }
    // The same font table as the editor's, fontconfig included.
    lumtrax::InstallFontSubstitutions();
    for (const Subcommand& s : kSubcommands) {
        if (first != QLatin1String(s.name))
            continue;
        try {
            return s.run(arguments);
        } catch (const std::bad_alloc&) {
            // Input within the limits can still be more than this machine holds.
            std::fprintf(stderr, "lumtrax-cli: %s: out of memory\n", s.name);
            return lumtrax::cli::kExitUsage;
        }
    }
    lumtrax::cli::PrintError(
        QStringLiteral("unknown subcommand or option '%1'; see lumtrax-cli --help").arg(first));
    return lumtrax::cli::kExitUsage;
}
