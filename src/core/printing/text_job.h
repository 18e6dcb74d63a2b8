#pragma once

// The text-mode job: the printer sets the labels in its own fixed fonts. Each page goes out as
// its format commands, its text with the counter, symbol and second-line fields between the
// text runs, and an end-of-page command; the printer stores the pages, and a final print
// command prints them all with the chosen copies.

#include "core/model/page_record.h"
#include "core/printing/print_job.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lumtrax {

// The printer's page store holds this much stored size (StoredSize of the contents).
inline constexpr int kPrinterStoreLimit = 2831;

inline constexpr const char* kStoreFullQuestion = "打印机存储缓冲区已满，先打印这些数据吗?";
inline constexpr const char* kStorePrintedMessage = "请在本次页面全部打印打印完毕后关闭本窗口。";
inline constexpr const char* kStoreFullClearQuestion = "打印缓冲区已满，清空先前内容继续输出吗?";
inline constexpr const char* kNonPrintableMessage = "本页面中包含不可显示字符，这些字符将被忽略!";

// EncodeCounter's result when the escape is no valid counter (the caller keeps the backslash).
inline constexpr int kNotACounter = 2;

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

    // The whole job: 0 when every page and the print command were sent, 1 when it stopped
    // early (cancel, a failed send, a No at a store question).
    int Run();

    // Shows the page in the dialog's fields (`sequence` is its position in the job, from 0)
    // and sends it.
    int SendPage(const PageRecord& page, size_t sequence);
    // The store check and the command group of one page, its text and its end.
    int EncodeTextPage(const PageRecord& page);
    // The text of one page for line count 1 or 2.
    int EncodeContentText(std::string_view content, int lineCount);
    // A counter field: `fill` is the fill selector, `field` the four bytes of first and last
    // value, `letter` the escape letter. 0 sent, 1 a send failed, kNotACounter not valid.
    int EncodeCounter(std::string& run, char fill, std::string_view field, char letter);

    const TextJobState& state() const { return state_; }

private:
    int Flush(std::string& run);
    int SendPrintCommand();
    int CheckStore(const std::string& content);
    int SendFont(std::string fontText);
    int SendLength(std::string_view lengthText);
    int SendRepeat(std::string_view repeatText);

    PrintJobContext& context_;
    PrinterProtocol& protocol_;
    TextJobState state_;
};

// Runs the text-mode job of the context.
int RunTextJob(PrintJobContext& context);

} // namespace lumtrax
