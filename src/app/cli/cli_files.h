#pragma once

// The inputs and outputs of the subcommands. "-" (and /dev/stdin, /dev/stdout) names standard
// input as an input and standard output as an output, so that the subcommands work in pipes.
// Standard output, devices and FIFOs are written straight; a regular file is written as a
// whole, so that a failed write leaves the previous file as it was.

#include "core/model/file_bytes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax::cli {

bool IsStandardInput(const QString& file);
bool IsStandardOutput(const QString& file);

// How an input or an output is named in messages: "standard input", "standard output" or the
// file's name as the file system has it.
std::string InputName(const QString& file);
std::string OutputName(const QString& file);
// The last part of an input's name as a header shows it ("standard input" for that).
QString ShownInputName(const QString& file);

// Every byte of an input, within the limit of a reader; only a regular file is taken, and
// standard input once. Nothing, with `error` set, when it cannot be read.
std::optional<std::string> ReadInput(const QString& file, FileError* error);

// Opens an output; false after one line "lumtrax-cli: FILE: reason".
bool OpenOutput(OutputFile& file, const QString& path);
// Writes `bytes` as the whole of an output; false after one line "lumtrax-cli: FILE: reason".
bool WriteOutput(const QString& path, std::string_view bytes);

// True, after one line "lumtrax-cli: OUTPUT: is also an input; ...", when `output` is the same
// regular file (device and inode) as one of `inputs`: writing it would destroy what is being
// read.
bool OutputIsAnInput(const QString& output, const QStringList& inputs);

} // namespace lumtrax::cli
