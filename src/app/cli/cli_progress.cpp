/*
 * Writes progress to standard error, held back by time. Update in the header asks Due whether a
 * line may go out and only then builds the text for Show, which records the time the next Due
 * measures from. In the redrawn style the constructor registers a hook that calls Clear before
 * other lines are written, and the hook finds the object through a pointer shared by the whole
 * file. Finish ends the line, removes the hook and silences later updates.
 */
#include "app/cli/cli_progress.h"

#include "app/cli/cli_support.h"
#include "ui/platform/qt_strings.h"

#include <cstdio>

#include <unistd.h>

namespace lumtrax::cli {
namespace {

constexpr std::chrono::milliseconds kRedrawInterval { 200 };

// The line that stands on the terminal now, to be taken away before a note or an error.
ProgressLine* shownLine = nullptr;

} // namespace

ProgressLine::Style ProgressLine::StyleFor(bool progressOption)
{
    if (Quiet())
        return Style::Hidden;
    if (::isatty(STDERR_FILENO))
        return Style::Redrawn;
    return progressOption ? Style::Lines : Style::Hidden;
}

ProgressLine::ProgressLine(Style style, std::chrono::milliseconds delay)
    : style_(style)
    , delay_(delay)
    , start_(std::chrono::steady_clock::now())
{
    // Every other line on the terminal takes the progress line away first (and is noted).
    if (style_ == Style::Redrawn) {
        shownLine = this;
        SetBeforeEachLine([] {
            if (shownLine)
                shownLine->Clear();
        });
    }
}

ProgressLine::~ProgressLine()
{
    Finish();
}

std::chrono::steady_clock::duration ProgressLine::Elapsed() const
{
    return std::chrono::steady_clock::now() - start_;
}

bool ProgressLine::Due()
{
    if (style_ == Style::Hidden || finished_)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < delay_)
        return false;
    // The first line skips the interval, as lastShown_ holds no real time yet. Clear resets
    // shownOnce_, so a line taken away returns at the next Update without waiting out the 200 ms.
    if (shownOnce_
        && now - lastShown_ < (style_ == Style::Redrawn
                   ? std::chrono::steady_clock::duration(kRedrawInterval)
                   : std::chrono::steady_clock::duration(kLineInterval)))
        return false;
    return true;
}

void ProgressLine::Show(const QString& text)
{
    const std::string line = QStringToFileName(text);
    if (style_ == Style::Redrawn) {
        // Back to the start of the line, the text, and the rest of an older, longer one away.
        std::fprintf(stderr, "\r%s\x1b[K", line.c_str());
        onScreen_ = true;
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
    shownOnce_ = true;
    interrupted_ = false;
    lastShown_ = std::chrono::steady_clock::now();
}

void ProgressLine::Clear()
{
    // Set even when nothing was drawn yet, because Finish(makeText) reads it to decide whether the
    // last state is left out.
    interrupted_ = true;
    if (onScreen_) {
        std::fputs("\r\x1b[K", stderr);
        onScreen_ = false;
        // Drawn again at the next update.
        shownOnce_ = false;
    }
}

void ProgressLine::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (onScreen_) {
        std::fputc('\n', stderr);
        onScreen_ = false;
    }
    // A hidden or plain-line object never registered the hook and must not remove another's.
    if (shownLine == this) {
        shownLine = nullptr;
        SetBeforeEachLine({});
    }
}

QString DurationText(std::chrono::seconds duration)
{
    // A negative duration counts as zero. 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5
    // seconds: "1:02:05".
    const long long total = std::max<long long>(duration.count(), 0);
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    return hours > 0 ? QStringLiteral("%1:%2:%3")
                           .arg(hours)
                           .arg(minutes, 2, 10, QLatin1Char('0'))
                           .arg(seconds, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

QString ByteText(long long bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KiB").arg(static_cast<double>(bytes) / 1024, 0, 'f', 1);
    // The largest unit, so 3 GiB reads "3072.0 MiB".
    return QStringLiteral("%1 MiB").arg(static_cast<double>(bytes) / (1024 * 1024), 0, 'f', 1);
}

} // namespace lumtrax::cli
