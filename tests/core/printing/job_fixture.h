#pragma once

// A print job wired to a sink that records every frame and completes it at once, with
// recording prompts and progress, for the job tests.

#include "core/model/gbk.h"
#include "core/model/page_list.h"
#include "core/printing/immediate_sink.h"
#include "core/printing/print_job.h"
#include "core/printing/printer_protocol.h"
#include "support/recording_prompts.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace lumtrax::test {

// "1B 44 30" -> the three bytes.
inline std::string Hex(std::string_view text)
{
    std::string bytes;
    unsigned value = 0;
    int digits = 0;
    for (char c : text) {
        int nibble = -1;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c >= 'A' && c <= 'F')
            nibble = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            nibble = c - 'a' + 10;
        if (nibble < 0)
            continue;
        value = value * 16 + static_cast<unsigned>(nibble);
        if (++digits == 2) {
            bytes.push_back(static_cast<char>(value));
            value = 0;
            digits = 0;
        }
    }
    return bytes;
}

// Bytes as "1B 44 ..." for readable failures.
inline std::string ToHex(std::string_view bytes)
{
    std::string text;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", c);
        if (!text.empty())
            text.push_back(' ');
        text += buffer;
    }
    return text;
}

inline std::vector<std::string> ToHex(const std::vector<std::string>& frames)
{
    std::vector<std::string> texts;
    for (const std::string& frame : frames)
        texts.push_back(ToHex(frame));
    return texts;
}

// Answers the font replacement question from a queue (the closed dialog once it runs out)
// and counts the questions.
class QueuedFontPrompt : public FontReplacementPrompt
{
public:
    FontReplacementChoice AskReplacementFont() override
    {
        ++asked;
        if (choices.empty())
            return ClosedFontReplacementChoice();
        FontReplacementChoice choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::deque<FontReplacementChoice> choices;
    int asked = 0;
};

struct JobFixture
{
    JobFixture() { protocol.SetSink(&sink); }

    // A default page with the given content (UTF-8), numbered behind the pages so far.
    PageRecord Page(std::string_view contentUtf8 = "ABC") const
    {
        PageRecord page = DefaultPage(static_cast<int>(pages.size()) + 1);
        page[PageColumn::Content] = ToGbk(contentUtf8);
        return page;
    }
    void Add(const PageRecord& page) { pages.InsertRow(pages.size(), page); }

    std::string Stream() const
    {
        std::string bytes;
        for (const std::string& frame : frames)
            bytes += frame;
        return bytes;
    }

    PageList pages;
    PrintSettings settings;
    PrintJobState state;
    NoWaitWaiter waiter;
    PrinterProtocol protocol { state, waiter, settings.printMode };
    std::vector<std::string> frames;
    // Fails the write of the block with this number (counted from 1); 0 never.
    int failAtBlock = 0;
    int blocks = 0;
    RecordingPrompts prompts;
    ImmediateSink sink { state,
        [this](std::string_view block) {
            if (++blocks == failAtBlock)
                return false;
            frames.emplace_back(block);
            return true;
        },
        &prompts };
    RecordedProgress progress;
    QueuedFontPrompt fontPrompt;
    PrintJobContext context { pages, settings, protocol, prompts, progress, fontPrompt };
};

} // namespace lumtrax::test
