#pragma once

// The text-mode job: the printer sets the labels in its own fixed fonts. Each page goes out as
// its format commands, its text with the counter, symbol and second-line fields between the
// text runs, and an end-of-page command; the printer stores the pages, and a final print
// command prints them all with the chosen copies.

#include "core/model/interface_text.h"
#include "core/model/page_record.h"
#include "core/printing/print_job.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

// The printer's page store holds this much stored size (StoredSize of the contents).
inline constexpr int kPrinterStoreLimit = 2831;

inline constexpr const char* kStoreFullQuestion
    = UserText("Core", "打印机存储缓冲区已满，先打印这些数据吗?");
inline constexpr const char* kStorePrintedMessage
    = UserText("Core", "请在本次页面全部打印打印完毕后关闭本窗口。");
inline constexpr const char* kStoreFullClearQuestion
    = UserText("Core", "打印缓冲区已满，清空先前内容继续输出吗?");
inline constexpr const char* kNonPrintableMessage
    = UserText("Core", "本页面中包含不可显示字符，这些字符将被忽略!");

// The state of one run of the job.
struct TextJobState
{
    int bufferedBytes = 0; // stored size sent since the printer was last cleared
    std::string rememberedReplacement; // GBK; "3mm全" at the start
    bool rememberedFullWidth = true;
    bool replaceAllChosen = false;
};

class TextJob
{
public:
    explicit TextJob(PrintJobContext& context);

    // The whole job: Done when every page and the print command were sent, Stopped when it
    // stopped early (cancel, a failed send, a No at a store question).
    JobResult Run();

    // Shows the page in the dialog's fields (`sequence` is its position in the job, from 0)
    // and sends it.
    JobResult SendPage(const PageView& page, size_t sequence);
    // The store check and the command group of one page, its text and its end.
    JobResult EncodeTextPage(const PageView& page);
    // The text of one page for line count 1 or 2.
    JobResult EncodeContentText(std::string_view content, int lineCount);
    // A counter field: `fill` is the fill selector, `field` the four bytes of first and last
    // value, `letter` the escape letter. Nothing when the escape is no valid counter (the
    // caller keeps the backslash).
    std::optional<JobResult> EncodeCounter(
        std::string& run, char fill, std::string_view field, char letter);

    const TextJobState& state() const { return state_; }

private:
    JobResult Flush(std::string& run);
    JobResult SendPrintCommand();
    JobResult CheckStore(std::string_view content);
    JobResult SendFont(std::string fontText);
    JobResult SendLength(std::string_view lengthText);
    JobResult SendRepeat(std::string_view repeatText);

    PrintJobContext& context_;
    PrinterProtocol& protocol_;
    TextJobState state_;
};

// Runs the text-mode job of the context.
JobResult RunTextJob(PrintJobContext& context);

} // namespace lumtrax
