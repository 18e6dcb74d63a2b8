#pragma once

// A block sink whose every block is written the moment it is handed over (a file, a test):
// the transfer ends at once, so the job makes no pauses.

#include "core/printing/printer_protocol.h"

#include <functional>
#include <string>
#include <string_view>

namespace lumtrax {

class UserPrompts;

class ImmediateSink : public BlockSink
{
public:
    // `write` takes one block and returns false when it could not be written; that is
    // reported like a failed write on the port (the job is cancelled, and `prompts`, when
    // given, shows the communication error).
    ImmediateSink(PrintJobState& state, std::function<bool(std::string_view)> write,
        UserPrompts* prompts = nullptr);

    bool PostBlock(const char* data, size_t length) override;

private:
    PrintJobState& state_;
    std::function<bool(std::string_view)> write_;
    UserPrompts* prompts_;
};

// Gathers the blocks of a job for `write` and hands them on in chunks of about `chunkBytes`: a
// file takes a chunk as quickly as one 128-byte frame, and a job writes thousands of frames.
class GatheredWriter
{
public:
    explicit GatheredWriter(
        std::function<bool(std::string_view)> write, size_t chunkBytes = 64 * 1024);

    // Keeps the block to hand on; false when an earlier chunk could not be written.
    bool Write(std::string_view block);
    // Hands on what is kept; false when this or an earlier chunk could not be written.
    bool Flush();

private:
    std::function<bool(std::string_view)> write_;
    size_t chunkBytes_;
    std::string kept_;
    bool failed_ = false;
};

// A waiter for sinks that complete at once: nothing to dispatch, no pause.
class NoWaitWaiter : public TransferWaiter
{
public:
    void DispatchNextEvent() override { }
    void Pause(int) override { }
};

} // namespace lumtrax
