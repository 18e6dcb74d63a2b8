#pragma once

// Helpers shared by the subcommands: errors on standard error, paths and page lists.

#include "app/cli/cli_help.h"
#include "core/model/file_error.h"
#include "ui/platform/qt_strings.h"

#include <QCommandLineParser>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumtrax::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNegative = 1;
inline constexpr int kExitUsage = 2;

// Prints "lumtrax-cli: <message>" as one line on standard error; file names in it keep their
// bytes.
void PrintError(const QString& message);
void PrintError(const std::string& utf8Message);
// Prints "lumtrax-cli: FILE: reason", the form of every error about a file.
void PrintError(const FileError& error);

// One line on standard error that says what a subcommand did, as it stands (no prefix);
// nothing once --quiet was given.
void PrintNote(const QString& message);
void PrintNote(const std::string& utf8Message);
// Called before each line that PrintError and PrintNote write (a progress line on the terminal
// takes itself away); empty for none.
void SetBeforeEachLine(std::function<void()> before);
// --quiet was given (set by ParseArguments).
bool Quiet();

// Parses the subcommand's arguments (its name first) with `options` and those every subcommand
// takes (--help, --quiet). The exit status to end with: 0 once the help that --help asks for is
// printed on standard output, 2 after one line on standard error for a parse error or a wrong
// number of positional arguments (`positionalCount`, or kOneOrMore); nothing when the subcommand
// goes on.
inline constexpr int kOneOrMore = -1;
std::optional<int> ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
    const CommandHelp& help, const QList<QCommandLineOption>& options, int positionalCount = 1);

// The screen's dots per inch that the subcommands take with --dpi; beyond the largest a
// drawing surface alone would take gigabytes.
inline constexpr int kDefaultDpi = 96;
inline constexpr int kMaxDpi = 2400;

// The value of an integer option, `defaultValue` when it is not given; std::nullopt (after one
// line "<subcommand>: --<name> must be ..." on standard error) when it is no whole number from
// `minimum` to `maximum`.
std::optional<int> IntegerOption(const QCommandLineParser& parser, const QString& subcommand,
    const QString& name, int defaultValue, int minimum, int maximum);

// Writes `picture` as a PNG file as every output is written (see WriteOutput); false after one
// line "lumtrax-cli: FILE: reason".
bool SavePng(const QImage& picture, const QString& path);

// "1,3-5" as zero-based row indexes (sorted, unique) within a list of `rowCount` rows;
// std::nullopt for a malformed list or a page outside 1..rowCount.
std::optional<std::vector<size_t>> ParsePageList(const QString& text, size_t rowCount);

// OUT.png with a number of four digits or more before its suffix: OUT-0001.png, for one file
// of a series.
QString NumberedPath(const QString& path, size_t number);

// Control bytes written as \xNN, so that a text stays on one line of tab-separated output.
std::string EscapeControlBytes(const std::string& utf8);

} // namespace lumtrax::cli
