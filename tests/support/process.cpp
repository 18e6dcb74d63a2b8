#include "support/process.h"

#include "support/temp_dir.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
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

struct RunningProgram::Files
{
    TempDir dir;
    std::string out = dir.File("out");
    std::string err = dir.File("err");
    std::string in = dir.File("in");
};

RunningProgram::RunningProgram(const std::string& program,
    const std::vector<std::string>& arguments, const ProcessSetup& setup)
    : files_(new Files)
{
    WriteFileBytes(files_->in, setup.input);
    pid_ = fork();
    if (pid_ == 0) {
        const int in = open(files_->in.c_str(), O_RDONLY);
        const int out = open(files_->out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = open(files_->err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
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
            if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
                _exit(126);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

RunningProgram::~RunningProgram()
{
    Wait();
    delete files_;
}

void RunningProgram::Signal(int signal)
{
    if (!waited_ && pid_ > 0)
        kill(pid_, signal);
}

ProcessResult RunningProgram::Wait()
{
    if (waited_)
        return result_;
    waited_ = true;
    int status = 0;
    waitpid(pid_, &status, 0);
    result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result_.out = ReadFileBytes(files_->out);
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
