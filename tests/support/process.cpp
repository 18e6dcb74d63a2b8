/*
 * Starts a program as a child process with chosen input, environment, limits and user, and
 * collects its exit status and output. The constructor forks; standard input and output go through
 * files in a temporary directory or, with setup.pipes, through pipes served by two threads, while
 * standard error goes to a file. Wait reaps the child, joins the threads and gathers the result,
 * and the destructor calls it, so the child is reaped before its files are released. RunProgram
 * and RunCli do all of this in one call.
 */
#include "support/process.h"

#include "support/temp_dir.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumtrax::test {

unsigned NobodyId()
{
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534u;
}

// dir comes first because members are initialised in order and the paths are made from it.
struct RunningProgram::Files
{
    TempDir dir;
    std::string out = dir.File("out");
    std::string err = dir.File("err");
    std::string in = dir.File("in");
    std::thread feeder; // writes standard input into its pipe
    std::thread drainer; // reads standard output from its pipe
    std::string piped; // what came through the pipe of standard output
};

namespace {

// Writes `bytes` `repeats` times into the pipe `fd` and closes it; a reader that goes away
// early ends it (EPIPE) without a signal to this process.
void Feed(int fd, std::string bytes, size_t repeats)
{
    // Blocked in this thread alone. A write to a pipe without a reader then fails with EPIPE and
    // leaves the signal pending, for sigtimedwait to take at the end.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    bool open = true;
    for (size_t i = 0; i < repeats && open; ++i) {
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                open = false;
                break;
            }
            // A pipe may accept only part of the bytes; the next write goes on from there.
            done += static_cast<size_t>(n);
        }
    }
    // This gives the child its end of input.
    close(fd);
    const timespec none {};
    sigtimedwait(&pipe, nullptr, &none); // the SIGPIPE of a reader that went away
}

// Has to run beside the child: a pipe holds a limited amount, and a child blocked on a full one
// would never exit. `into` may be read only after the thread is joined.
void Drain(int fd, std::string& into)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        into.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
}

} // namespace

RunningProgram::RunningProgram(const std::string& program,
    const std::vector<std::string>& arguments, const ProcessSetup& setup)
    : files_(new Files)
{
    WriteFileBytes(files_->in, setup.input);
    int inPipe[2] = { -1, -1 };
    int outPipe[2] = { -1, -1 };
    // Close-on-exec keeps the spare pipe ends out of the program; holding the write end of its own
    // input, it would never see the end of it. The copies dup2 makes on 0 and 1 do not inherit the
    // flag.
    if (setup.pipes && (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0))
        throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        const int in = setup.pipes
            ? inPipe[0]
            : open(
                setup.inputFile.empty() ? files_->in.c_str() : setup.inputFile.c_str(), O_RDONLY);
        // A file to append to must already exist, as O_CREAT is not given. files_->out is then not
        // created, and the result's out stays empty.
        const int out = setup.pipes ? outPipe[1]
            : setup.outputAppendedTo.empty()
            ? open(files_->out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666)
            : open(setup.outputAppendedTo.c_str(), O_WRONLY | O_APPEND);
        const int err = open(files_->err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // The programs speak their default language, Chinese, whatever the machine's locale,
        // unless a test sets one.
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES" })
            unsetenv(name);
        setenv("LANG", "C.UTF-8", 1);
        // Comes after the defaults, so a test's own LANG or LC_ALL wins. putenv keeps the pointer,
        // and the strings live in the child's copy of setup until exec.
        for (const auto& e : setup.environment)
            putenv(const_cast<char*>(e.c_str()));
        if (setup.fileSizeLimit > 0) {
            // An ignored signal stays ignored across exec, so the write fails instead.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit { static_cast<rlim_t>(setup.fileSizeLimit),
                static_cast<rlim_t>(setup.fileSizeLimit) };
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (setup.addressSpaceLimit > 0) {
            const rlimit limit { static_cast<rlim_t>(setup.addressSpaceLimit),
                static_cast<rlim_t>(setup.addressSpaceLimit) };
            setrlimit(RLIMIT_AS, &limit);
        }
        if (setup.unprivileged && geteuid() == 0) {
            const gid_t id = static_cast<gid_t>(NobodyId());
            // The order matters: once setuid has given up root, the groups could no longer be
            // changed. The output files are open by now and stay writable.
            if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
                _exit(126);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and stdio buffers
        // copied from the parent.
        _exit(127);
    }
    // The parent drops the child's ends: its own copy of outPipe[1] would keep Drain from seeing
    // the end, and inPipe[0] would keep Feed from getting EPIPE.
    if (setup.pipes) {
        close(inPipe[0]);
        close(outPipe[1]);
        files_->feeder = std::thread(Feed, inPipe[1], setup.input, setup.inputRepeats);
        files_->drainer = std::thread(Drain, outPipe[0], std::ref(files_->piped));
    }
}

RunningProgram::~RunningProgram()
{
    Wait();
    delete files_;
}

void RunningProgram::Signal(int signal)
{
    // After Wait the process id is free for reuse by another process, and kill with -1, left by a
    // failed fork, would reach far more than the child.
    if (!waited_ && pid_ > 0)
        kill(pid_, signal);
}

ProcessResult RunningProgram::Wait()
{
    // The child can be reaped only once, so later calls, the destructor's among them, get the
    // stored result.
    if (waited_)
        return result_;
    waited_ = true;
    int status = 0;
    waitpid(pid_, &status, 0);
    // An exit with 3 gives status 3 and signal 0; a death by SIGKILL gives status -1 and signal 9.
    result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (files_->feeder.joinable()) {
        files_->feeder.join();
        files_->drainer.join();
    }
    // Read after the joins, when piped is complete. The out file exists only if the child wrote to
    // it directly.
    result_.out = std::filesystem::exists(files_->out) ? ReadFileBytes(files_->out) : files_->piped;
    result_.err = ReadFileBytes(files_->err);
    return result_;
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
    const ProcessSetup& setup)
{
    return RunningProgram(program, arguments, setup).Wait();
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment, const std::string& input)
{
    ProcessSetup setup;
    setup.environment = environment;
    setup.input = input;
    return RunProgram(program, arguments, setup);
}

ProcessResult RunCli(const std::vector<std::string>& arguments, const ProcessSetup& setup)
{
    return RunProgram(LUMTRAX_CLI_PATH, arguments, setup);
}

ProcessResult RunCli(
    const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    return RunProgram(LUMTRAX_CLI_PATH, arguments, environment);
}

} // namespace lumtrax::test
