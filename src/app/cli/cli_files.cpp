/*
 * Gives the subcommands one way to name, read and write files, with "-" and the /dev names
 * standing for the standard streams. Inputs are read whole; WriteOutput opens, writes and commits
 * an output in one call. OutputIsAnInput has to be asked before the output is opened, while the
 * input's bytes are still there. Output failures are printed here, but ReadInput leaves its error
 * to the caller.
 */
#include "app/cli/cli_files.h"

#include "app/cli/cli_support.h"
#include "ui/platform/qt_strings.h"

#include <unistd.h>

#include <sys/stat.h>

namespace lumtrax::cli {
namespace {

const char* const kStandardInput = "standard input";
const char* const kStandardOutput = "standard output";

// Set by the first read of standard input and never cleared. A second "-" in the same run gets
// AlreadyRead instead of passing for an empty file.
bool standardInputTaken = false;

// The file an input or output names now; nothing when there is none.
std::optional<struct stat> StatOf(const QString& file, bool input)
{
    struct stat info = {};
    const bool standard = input ? IsStandardInput(file) : IsStandardOutput(file);
    // The standard streams are asked by descriptor, as "-" is no path. stat follows symbolic
    // links, so a link to an input leads to the input itself.
    const int result = standard ? ::fstat(input ? STDIN_FILENO : STDOUT_FILENO, &info)
                                : ::stat(QStringToFileName(file).c_str(), &info);
    if (result != 0)
        return std::nullopt;
    return info;
}

} // namespace

bool IsStandardInput(const QString& file)
{
    return file == QLatin1String("-") || file == QLatin1String("/dev/stdin");
}

bool IsStandardOutput(const QString& file)
{
    return file == QLatin1String("-") || file == QLatin1String("/dev/stdout");
}

std::string InputName(const QString& file)
{
    return IsStandardInput(file) ? kStandardInput : QStringToFileName(file);
}

std::string OutputName(const QString& file)
{
    return IsStandardOutput(file) ? kStandardOutput : QStringToFileName(file);
}

QString ShownInputName(const QString& file)
{
    if (IsStandardInput(file))
        return QString::fromLatin1(kStandardInput);
    const std::string name = QStringToFileName(file);
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name;
    // "a/b.bin" gives 2 and leaves "b.bin".
    return FileNameToQString(std::string_view(name).substr(name.rfind('/') + 1));
}

std::optional<std::string> ReadInput(const QString& file, FileError* error)
{
    if (!IsStandardInput(file))
        return ReadWholeFile(QStringToFileName(file), error);
    // error is written without a null test here, so the caller must pass an object.
    if (standardInputTaken) {
        *error = FileError::Of(FileProblem::AlreadyRead, kStandardInput);
        return std::nullopt;
    }
    standardInputTaken = true;
    return ReadStream(STDIN_FILENO, kStandardInput, error);
}

bool OpenOutput(OutputFile& file, const QString& path)
{
    if (IsStandardOutput(path)) {
        file.OpenDescriptor(STDOUT_FILENO, kStandardOutput);
        return true;
    }
    if (file.Open(QStringToFileName(path), OutputFile::Devices::WriteThrough))
        return true;
    PrintError(file.error());
    return false;
}

bool WriteOutput(const QString& path, std::string_view bytes)
{
    OutputFile file;
    if (!OpenOutput(file, path))
        return false;
    // Commit runs only after a complete write; when either fails, the reason is read from the file
    // object.
    if (file.Write(bytes) && file.Commit())
        return true;
    PrintError(file.error());
    return false;
}

bool OutputIsAnInput(const QString& output, const QStringList& inputs)
{
    // A terminal or pipe may well be input and output at once; only a file's bytes are lost.
    const std::optional<struct stat> out = StatOf(output, false);
    if (!out || !S_ISREG(out->st_mode))
        return false; // a new file is no input
    for (const QString& input : inputs) {
        const std::optional<struct stat> in = StatOf(input, true);
        // Device and inode together identify a file however its path is spelled, so x.lab and
        // ./x.lab match. An input that cannot be examined counts as different.
        if (in && in->st_dev == out->st_dev && in->st_ino == out->st_ino) {
            PrintError(FileError::Of(FileProblem::SameAsInput, OutputName(output)));
            return true;
        }
    }
    return false;
}

} // namespace lumtrax::cli
