#pragma once

// Progress of a subcommand that takes long, on standard error: on a terminal one line redrawn
// in place; with --progress plain lines for a log; with --quiet, or without a terminal and
// without --progress, nothing.

#include <QString>

#include <chrono>

namespace lumtrax::cli {

class ProgressLine
{
public:
    enum class Style { Hidden, Redrawn, Lines };
    // The style for this run: Hidden with --quiet, Redrawn when standard error is a terminal,
    // Lines with --progress, else Hidden.
    static Style StyleFor(bool progressOption);

    // Nothing is shown before `delay` has passed, so that a quick run stays silent.
    explicit ProgressLine(Style style, std::chrono::milliseconds delay = {});
    ~ProgressLine(); // Finish()
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool Hidden() const { return style_ == Style::Hidden; }
    // The time since the line was made.
    std::chrono::steady_clock::duration Elapsed() const;

    // The progress now. A terminal sees it at most five times a second, a log once in
    // kLineInterval; the text is made only when it is shown.
    template<typename MakeText> void Update(MakeText makeText)
    {
        if (Due())
            Show(makeText());
    }
    // The last state: shown (once the delay has passed) and the line ended, so that what comes
    // after starts on a line of its own. On a terminal it is left out when a note or an error
    // was written since the line was last drawn: that one stays the last word.
    template<typename MakeText> void Finish(MakeText makeText)
    {
        if (!finished_ && style_ != Style::Hidden && Elapsed() >= delay_
            && (style_ == Style::Lines || !interrupted_))
            Show(makeText());
        Finish();
    }
    void Finish();

    static constexpr std::chrono::seconds kLineInterval { 5 };

private:
    bool Due();
    void Show(const QString& text);
    void Clear(); // takes a redrawn line away before another line is written

    Style style_;
    std::chrono::milliseconds delay_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_ {};
    bool shownOnce_ = false;
    bool onScreen_ = false; // a redrawn line stands at the end of standard error
    bool interrupted_ = false; // another line was written and this one not drawn again since
    bool finished_ = false;
};

// "0:07", "1:23:45".
QString DurationText(std::chrono::seconds duration);
// "980 B", "35.2 KiB", "12.0 MiB".
QString ByteText(long long bytes);

} // namespace lumtrax::cli
