#pragma once

// Runs lumtrax-cli (or any program) and collects its exit status and output.

#include <string>
#include <vector>

namespace lumtrax::test {

struct ProcessResult
{
    int status = -1; // exit status; -1 when it did not exit normally
    int signal = 0; // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// How the program is run besides its arguments.
struct ProcessSetup
{
    // NAME=value entries added to the test's own, whose locale variables are first set to
    // LANG=C.UTF-8 alone (the programs' default language)
    std::vector<std::string> environment;
    std::string input; // standard input
    // Standard input and output are pipes that the test feeds and drains, not files (a program
    // may treat a pipe otherwise than a file). `input` goes through the pipe `inputRepeats`
    // times, so that a test can send more than it would like to hold.
    bool pipes = false;
    size_t inputRepeats = 1;
    // Standard input is this file instead (empty: `input`).
    std::string inputFile;
    // Standard output is added to the end of this file instead of being collected.
    std::string outputAppendedTo;
    // The largest file the program may write (RLIMIT_FSIZE), 0 for no limit: a write beyond
    // fails as it would on a full disk (EFBIG; SIGXFSZ is ignored).
    long fileSizeLimit = 0;
    // The most memory the program may map (RLIMIT_AS), 0 for no limit: an allocation beyond
    // fails.
    long addressSpaceLimit = 0;
    // Run as the user "nobody" when the test runs as root, so that file permissions apply.
    bool unprivileged = false;
};

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
    const ProcessSetup& setup);

// A program started and not yet waited for, so that a test can act on it meanwhile (send it a
// signal, say).
class RunningProgram
{
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
        const ProcessSetup& setup = {});
    ~RunningProgram(); // waits for it
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void Signal(int signal);
    ProcessResult Wait();

private:
    struct Files;
    Files* files_;
    int pid_ = -1;
    bool waited_ = false;
    ProcessResult result_;
};
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment = {}, const std::string& input = {});
ProcessResult RunCli(const std::vector<std::string>& arguments, const ProcessSetup& setup);
ProcessResult RunCli(
    const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

// The user id and group id of "nobody" (65534 where the system has no such user).
unsigned NobodyId();

} // namespace lumtrax::test
