#include "app/cli/cli_documents.h"

#include "core/document/label_file.h"
#include "core/model/file_bytes.h"

namespace lumtrax::cli {

std::optional<int> ReadLabelFileForCli(
    const QString& file, PageList& pages, PrintSettings& settings, bool insert, int* pagesRead)
{
    const std::string path = QStringToFileName(file);
    FileError error;
    const std::optional<std::string> bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        PrintError(error);
        return kExitUsage;
    }
    bool modified = false;
    const LabelFileRead read = ApplyLabelFileBytes(pages, settings, modified, *bytes, insert);
    if (const auto refusal = read.Refusal(path)) {
        PrintError(*refusal);
        return kExitUsage;
    }
    if (const auto damage = read.Damage(path))
        PrintError(*damage);
    if (pagesRead)
        *pagesRead = read.pages;
    return std::nullopt;
}

std::optional<int> ReadLabelFileForCli(const QString& file, EditorState& state)
{
    return ReadLabelFileForCli(file, state.pages, state.printSettings);
}

} // namespace lumtrax::cli
