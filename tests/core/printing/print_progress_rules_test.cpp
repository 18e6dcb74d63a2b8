/*
 * Pins the rules by which a running print reports its progress: the light and message for the
 * seconds a transfer has taken, the character that turns with each completed write, and the limits
 * on the stored sleep time. The tests share no state, and only the last one works with a settings
 * file, in a temporary folder.
 */
#include "core/printing/print_progress_rules.h"

#include "core/model/settings_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace lumtrax {
namespace {

TEST(PrintProgressRules, StallLightsAndTextsByTheSecondsOnTheWay)
{
    struct Case
    {
        int64_t seconds;
        TransferLight light;
        const char* text;
    };
    const Case cases[] = {
        { 0, TransferLight::Green, "数据传输进行中" },
        { 3, TransferLight::Green, "数据传输进行中" },
        { 4, TransferLight::Yellow, "数据传输进行中..." },
        { 6, TransferLight::Yellow, "数据传输进行中..." },
        { 7, TransferLight::Red, "打印异常,请查看连接是否正常!" },
        { 600, TransferLight::Red, "打印异常,请查看连接是否正常!" },
    };
    for (const auto& c : cases) {
        const StallState s = StallStateFor(c.seconds);
        EXPECT_EQ(s.light, c.light) << c.seconds;
        EXPECT_STREQ(s.statusText, c.text) << c.seconds;
    }
}

TEST(PrintProgressRules, TheSpinnerTurnsOneStepPerCompletedWrite)
{
    TransferIndicator indicator;
    std::string ends;
    for (int i = 0; i < 5; ++i) {
        const std::string text = indicator.NextCompletedText();
        // The turning character is a single byte at the end, so cutting one byte leaves the
        // multi-byte text before it whole.
        ASSERT_EQ(text.substr(0, text.size() - 1), "本页数据传输完毕");
        ends.push_back(text.back());
    }
    // Four characters make a full turn: the fifth call shows the first one again and leaves the
    // position at 1.
    EXPECT_EQ(ends, "\\|/-\\");
    EXPECT_EQ(indicator.position(), 1);
}

TEST(PrintProgressRules, SleepTimeFromTheSettingsFile)
{
    test::TempDir dir;
    SettingsFile settings(dir.File("Lumtrax.ini"));
    // Without a stored key the value is 200. Stored values are held to 50 to 300, so "20" gives 50
    // and "1000" gives 300.
    EXPECT_EQ(SleepTimeFromSettings(settings), 200);
    const std::pair<const char*, int> cases[] = { { "20", 50 }, { "50", 50 }, { "1000", 300 },
        { "300", 300 }, { "120", 120 }, { "-5", 50 } };
    for (const auto& [stored, expected] : cases) {
        settings.WriteString("Printer", "SleepTime", stored);
        EXPECT_EQ(SleepTimeFromSettings(settings), expected) << stored;
    }
}

} // namespace
} // namespace lumtrax
