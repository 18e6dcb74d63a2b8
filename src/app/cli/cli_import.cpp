// lumtrax-cli import INPUT... -o OUT.lab: text or label files into a new label file, as the
// editor's Import takes them.

#include "app/cli/cli_commands.h"
#include "app/cli/cli_documents.h"
#include "app/cli/cli_support.h"

#include "core/document/label_file.h"
#include "core/document/text_import.h"
#include "core/document/text_import_encoding.h"

namespace lumtrax::cli {

int RunImport(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("the label file to write"), QStringLiteral("OUT.lab"));
    parser.addOption(output);
    if (!parser.parse(arguments)) {
        PrintError(parser.errorText());
        return kExitUsage;
    }
    const QStringList inputs = parser.positionalArguments();
    if (inputs.isEmpty() || !parser.isSet(output)) {
        PrintError(QStringLiteral("import: usage: import INPUT... -o OUT.lab"));
        return kExitUsage;
    }

    EditorState state; // an empty list and the program-start print settings
    DocumentPrompts prompts;
    for (const QString& input : inputs) {
        // Each input follows the ones before it; in the editor the imported rows would stay
        // selected and the next import would go behind the first of them.
        state.pages.ClearSelection();
        ImportFileConvertingUtf8(state, LocalPath(input), prompts);
        if (prompts.warned) {
            PrintError(QStringLiteral("import: cannot import %1").arg(input));
            return kExitUsage;
        }
    }
    if (!WriteLabelFile(LocalPath(parser.value(output)), state, prompts))
        return kExitUsage;
    return kExitOk;
}

} // namespace lumtrax::cli
