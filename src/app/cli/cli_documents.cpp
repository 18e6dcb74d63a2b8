#include "app/cli/cli_documents.h"

#include "core/document/label_file.h"
#include "core/model/file_bytes.h"

#include <cstdio>

namespace lumtrax::cli {

void DocumentPrompts::Information(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

void DocumentPrompts::Warning(const std::string& text)
{
    warned = true;
    CliPrompts::Warning(text);
}

void DocumentPrompts::FileWarning(const std::string& text, const FileError& cause)
{
    warned = true;
    CliPrompts::FileWarning(text, cause);
}

std::optional<int> ReadLabelFileForCli(
    const QString& subcommand, const QString& file, EditorState& state)
{
    DocumentPrompts prompts;
    const std::optional<std::string> bytes = ReadWholeFile(LocalPath(file));
    if (!bytes) {
        prompts.Warning(kLabelReadErrorMessage);
        return kExitUsage;
    }
    switch (ParseLabelFile(*bytes).status) {
    case LabelFileContents::Status::TooShort:
        PrintError(QStringLiteral("%1: %2 is shorter than a label file's identification")
                       .arg(subcommand, file));
        return kExitUsage;
    case LabelFileContents::Status::BadIdentification:
        prompts.Warning(kLabelIdentificationMessage);
        return kExitUsage;
    case LabelFileContents::Status::Valid:
        break;
    }
    ReadLabelFileBytes(state.pages, state.printSettings, state.modified, *bytes, false, prompts);
    return std::nullopt;
}

} // namespace lumtrax::cli
