#pragma once

// A call that can take seconds (reaching a print server) made without freezing the window:
// it runs on a helper thread while this thread's event loop keeps running, so the dialog
// repaints and its buttons can ask to cancel the call.

#include <functional>

namespace lumtrax {

// Runs `work` on a helper thread and returns when it has finished, handling this thread's
// events meanwhile. `work` must not touch widgets.
void CallWhileEventsRun(const std::function<void()>& work);

} // namespace lumtrax
