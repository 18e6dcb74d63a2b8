#pragma once

// What show, import and export share: reading a label file as the editor's Open does, and
// prompts that put results on standard output.

#include "app/cli/cli_support.h"
#include "core/document/editor_state.h"

#include <QString>

#include <optional>

namespace lumtrax::cli {

// Messages of the system: results (information) on standard output, warnings on standard
// error as they stand; remembers whether a warning was shown.
class DocumentPrompts : public CliPrompts
{
public:
    void Information(const std::string& text) override;
    void Warning(const std::string& text) override;
    void FileWarning(const std::string& text, const FileError& cause) override;
    bool warned = false;
};

// Reads FILE in open mode into `state` (which starts from the program-start print settings).
// Returns the exit status to stop with when the file cannot be opened, is shorter than the
// identification or its identification is wrong, after printing the reason on standard error.
std::optional<int> ReadLabelFileForCli(
    const QString& subcommand, const QString& file, EditorState& state);

} // namespace lumtrax::cli
