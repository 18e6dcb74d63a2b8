/*
 * Writes printer blocks straight away and reports the outcome into the job state; GatheredWriter
 * can collect blocks into larger chunks first.
 */
#include "core/printing/immediate_sink.h"

#include "core/model/user_prompts.h"

namespace lumtrax {

ImmediateSink::ImmediateSink(
    PrintJobState& state, std::function<bool(std::string_view)> write, UserPrompts* prompts)
    : state_(state)
    , write_(std::move(write))
    , prompts_(prompts)
{ }

bool ImmediateSink::PostBlock(const char* data, size_t length)
{
    ApplyPortReport(state_, { PortReportKind::WriteStarting, length });
    if (write_(std::string_view(data, length))) {
        ApplyPortReport(state_, { PortReportKind::WriteCompleted, length });
    } else {
        ApplyPortReport(state_, { PortReportKind::Error, 0 });
        if (prompts_)
            prompts_->Warning(kPortErrorMessage);
    }
    // A failed write returns true as well; the failure is carried by the Error report instead.
    return true;
}

GatheredWriter::GatheredWriter(std::function<bool(std::string_view)> write, size_t chunkBytes)
    : write_(std::move(write))
    , chunkBytes_(chunkBytes)
{
    kept_.reserve(chunkBytes_);
}

bool GatheredWriter::Write(std::string_view block)
{
    if (failed_)
        return false;
    if (kept_.size() + block.size() > chunkBytes_ && !Flush())
        return false;
    // kept_ is empty here, since a block this large with anything kept has forced a Flush above,
    // so the bytes stay in order.
    if (block.size() >= chunkBytes_) {
        failed_ = !write_(block);
        return !failed_;
    }
    kept_.append(block);
    return true;
}

bool GatheredWriter::Flush()
{
    if (!failed_ && !kept_.empty())
        failed_ = !write_(kept_);
    // Dropped even after a failure: failed_ stays set and nothing is retried.
    kept_.clear();
    return !failed_;
}

} // namespace lumtrax
