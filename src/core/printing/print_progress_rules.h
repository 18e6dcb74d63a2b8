#pragma once

// The rules behind the print job dialog "页面打印进行中" that need no window: the pause read from
// the settings file, the stall indicator, the status texts and the spinner of completed
// writes.

#include "core/model/interface_text.h"

#include <cstdint>
#include <string>

namespace lumtrax {

class SettingsFile;

// Pause after each wait in graphic mode: "Printer"/"SleepTime", default 200, held to 50..300.
inline constexpr int kDefaultSleepTime = 200;
inline constexpr int kMinSleepTime = 50;
inline constexpr int kMaxSleepTime = 300;
int SleepTimeFromSettings(const SettingsFile& settings);

// The three traffic lights; exactly one is shown.
enum class TransferLight : int { Green = 0, Yellow = 1, Red = 2 };

// How long the current block has been on its way, shown by the one-second timer.
struct StallState
{
    TransferLight light;
    const char* statusText; // UTF-8
};
// `elapsedSeconds` since the last hand-off: up to 3 green, 4 to 6 yellow, above 6 red.
StallState StallStateFor(int64_t elapsedSeconds);

inline constexpr const char* kWriteStartingText = UserText("Core", "开始数据传输...");
inline constexpr const char* kCancelQuestion = UserText("Core", "打印进行中，确定取消打印吗？");
inline constexpr const char* kCloseQuestion = UserText("Core", "打印正在进行中，想取消打印吗?");
inline constexpr const char* kPortOpenFailedMessage
    = UserText("Core", "打开端口出错，请查看正打开的端口是否正在被使用。");

// The spinner at the end of "本页数据传输完毕": one step per completed write. Its position is
// kept for the whole run of the program (the owner of the editor keeps one), not reset
// between jobs.
class TransferIndicator
{
public:
    // The status text for the current position ("本页数据传输完毕\" ... "本页数据传输完毕-"),
    // then the position advances, from 3 back to 0.
    std::string NextCompletedText();
    int position() const { return position_; }

private:
    int position_ = 0;
};

} // namespace lumtrax
