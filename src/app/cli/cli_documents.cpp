/*
 * Loads label files for the subcommands in two steps: ReadInput fetches the bytes, then
 * ApplyLabelFileForCli applies them to a page list and print settings. The EditorState form goes
 * through the same path, so refusals and damage are reported alike. An empty result tells the
 * caller to go on; a value is the exit status to stop with.
 */
#include "app/cli/cli_documents.h"

#include "app/cli/cli_files.h"
#include "core/document/label_file.h"

namespace lumtrax::cli {

std::optional<int> ReadLabelFileForCli(
    const QString& file, PageList& pages, PrintSettings& settings, bool insert, int* pagesRead)
{
    FileError error;
    const std::optional<std::string> bytes = ReadInput(file, &error);
    if (!bytes) {
        PrintError(error);
        return kExitUsage;
    }
    return ApplyLabelFileForCli(*bytes, InputName(file), pages, settings, insert, pagesRead);
}

std::optional<int> ApplyLabelFileForCli(std::string_view bytes, const std::string& path,
    PageList& pages, PrintSettings& settings, bool insert, int* pagesRead)
{
    bool modified = false;
    const LabelFileRead read = ApplyLabelFileBytes(pages, settings, modified, bytes, insert);
    if (const auto refusal = read.Refusal(path)) {
        PrintError(*refusal);
        return kExitUsage;
    }
    // Damage is printed but does not stop the caller, unlike a refusal.
    if (const auto damage = read.Damage(path))
        PrintError(*damage);
    // Set only once the file is accepted; after a refusal the caller's number keeps its old value.
    if (pagesRead)
        *pagesRead = read.pages;
    return std::nullopt;
}

std::optional<int> ReadLabelFileForCli(const QString& file, EditorState& state)
{
    return ReadLabelFileForCli(file, state.pages, state.printSettings);
}

} // namespace lumtrax::cli
