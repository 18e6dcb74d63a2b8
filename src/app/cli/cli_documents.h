#pragma once

// What the subcommands that read label files share: reading one (or standard input) as the
// editor's Open (or Import) does, with its errors in the command line's form.

#include "app/cli/cli_support.h"
#include "core/document/editor_state.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax::cli {

// Reads FILE into `pages` and `settings`, in open mode (the header becomes the settings, the
// pages replace the list) or in insert mode (the pages go behind the first selected row).
// Returns the exit status to stop with, after one line "lumtrax-cli: FILE: reason" on
// standard error, when the file cannot be read, is no label file or would take the document
// beyond its page limit. A file cut or damaged inside a page is read up to that page, with one
// such line. `pagesRead` (when given) receives the number of pages read.
std::optional<int> ReadLabelFileForCli(const QString& file, PageList& pages,
    PrintSettings& settings, bool insert = false, int* pagesRead = nullptr);
// The same for the bytes of the label file named `path` in messages.
std::optional<int> ApplyLabelFileForCli(std::string_view bytes, const std::string& path,
    PageList& pages, PrintSettings& settings, bool insert = false, int* pagesRead = nullptr);
// Open mode into `state` (which starts from the program-start print settings).
std::optional<int> ReadLabelFileForCli(const QString& file, EditorState& state);

} // namespace lumtrax::cli
