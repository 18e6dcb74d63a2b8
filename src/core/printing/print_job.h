#pragma once

// What a print job (text or graphic mode) works with: the pages and settings, the protocol,
// the person at the machine, and the dialog fields it keeps up to date.

#include "core/model/page_list.h"
#include "core/model/print_settings.h"
#include "core/model/user_prompts.h"
#include "core/printing/font_replacement.h"
#include "core/printing/job_pages.h"
#include "core/printing/printer_protocol.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lumtrax {

// The print dialog's fields that a job changes. A job calls Refresh whenever it wants the
// changed fields shown. Called on the UI thread.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;
    // 当前页面号: the page-number text (GBK) of the page being sent.
    virtual void SetCurrentPage(const std::string& pageNumber) = 0;
    virtual void SetProgressRange(int minimum, int maximum) = 0;
    virtual void SetProgressPosition(int position) = 0;
    // 已打印份数.
    virtual void SetCopiesPrinted(int copies) = 0;
    // 顺序页面号: which counter value of the page is being sent.
    virtual void SetSequenceNumber(int number) = 0;
    virtual void Refresh() = 0;
    virtual void SetWaitCursor(bool on) = 0;
};

// Keeps the fields and shows nothing; for the command line and tests.
class RecordedProgress : public PrintProgress
{
public:
    void SetCurrentPage(const std::string& pageNumber) override { currentPage = pageNumber; }
    void SetProgressRange(int minimum, int maximum) override
    {
        rangeMinimum = minimum;
        rangeMaximum = maximum;
    }
    void SetProgressPosition(int position) override { this->position = position; }
    void SetCopiesPrinted(int copies) override { copiesPrinted = copies; }
    void SetSequenceNumber(int number) override { sequenceNumber = number; }
    void Refresh() override { ++refreshCount; }
    void SetWaitCursor(bool on) override { waitCursor = on; }

    std::string currentPage = "1";
    int rangeMinimum = 0;
    int rangeMaximum = 0;
    int position = 0;
    int copiesPrinted = 1;
    int sequenceNumber = 1;
    int refreshCount = 0;
    bool waitCursor = false;
};

struct PrintJobContext
{
    JobPageSource pages;
    const PrintSettings& settings;
    PrinterProtocol& protocol;
    UserPrompts& prompts;
    PrintProgress& progress;
    FontReplacementPrompt& fontPrompt;
    // The screen's dots per inch (the graphic job's scale).
    int dpiX = 96;
    int dpiY = 96;
};

// The rows a job sends, in list order.
std::vector<size_t> JobRows(const PageList& pages, PrintScope scope);

} // namespace lumtrax
