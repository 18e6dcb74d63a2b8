/*
 * Bounds the stored pause, grades a waiting time and steps a spinner that outlives one call.
 */
#include "core/printing/print_progress_rules.h"

#include "core/model/interface_text.h"
#include "core/model/settings_file.h"

#include <algorithm>

namespace lumtrax {

int SleepTimeFromSettings(const SettingsFile& settings)
{
    const int value = settings.ReadInt("Printer", "SleepTime", kDefaultSleepTime);
    // A stored 10 gives 50 and a stored 1000 gives 300.
    return std::clamp(value, kMinSleepTime, kMaxSleepTime);
}

StallState StallStateFor(int64_t elapsedSeconds)
{
    if (elapsedSeconds > 6)
        return { TransferLight::Red, UserText("Core", "打印异常,请查看连接是否正常!") };
    // The test above took everything over 6, so this leaves 4 to 6.
    if (elapsedSeconds >= 4)
        return { TransferLight::Yellow, UserText("Core", "数据传输进行中...") };
    return { TransferLight::Green, UserText("Core", "数据传输进行中") };
}

std::string TransferIndicator::NextCompletedText()
{
    static constexpr char kSpinner[] = { '\\', '|', '/', '-' };
    // The text is looked up before the spinner character joins it, so one translation serves all
    // four positions.
    std::string text = Localized(UserText("Core", "本页数据传输完毕"));
    text.push_back(kSpinner[position_]);
    position_ = (position_ + 1) % 4;
    return text;
}

} // namespace lumtrax
