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
    return true;
}

} // namespace lumtrax
