#pragma once

// Runs lumtrax-cli (or any program) and collects its exit status and output.

#include <string>
#include <vector>

namespace lumtrax::test {

struct ProcessResult
{
    int status = -1; // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment = {}, const std::string& input = {});
ProcessResult RunCli(
    const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

} // namespace lumtrax::test
