/*
 * Turns a print job's messages into lines on standard error and answers its questions without
 * waiting for a user. Known messages are recognised by comparing their text with shared constants;
 * other text goes through CoreText. Both question methods return the one answer given at
 * construction.
 */
#include "app/cli/cli_job_notes.h"

#include "app/cli/cli_support.h"
#include "core/model/gbk.h"
#include "core/printing/graphic_job.h"
#include "core/printing/printer_protocol.h"
#include "core/printing/text_job.h"
#include "ui/platform/interface_translation.h"

#include <QCoreApplication>

namespace lumtrax::cli {
namespace {

// Callers wrap their literals in QT_TRANSLATE_NOOP, since lupdate cannot collect text that reaches
// translate() as a variable.
QString Cli(const char* text)
{
    return QCoreApplication::translate("Cli", text);
}

void JobError(const QString& text)
{
    PrintError(QStringLiteral("print: ") + text);
}

} // namespace

void JobNotes::Warning(const std::string& text)
{
    if (text == kPortErrorMessage)
        JobError(Cli(QT_TRANSLATE_NOOP("Cli", "写入打印机端口失败，打印已停止")));
    else if (text == kNoImageMemoryMessage)
        JobError(Cli(QT_TRANSLATE_NOOP("Cli", "内存不足，画不出标签的图像，打印已停止")));
    else
        JobError(CoreText(text));
}

void JobNotes::FileWarning(const std::string&, const FileError& cause)
{
    PrintError(cause);
}

void JobNotes::Information(const std::string& text)
{
    // Said already by the note of the store question that led to it.
    if (text == kStorePrintedMessage)
        return;
    // The page number is read through a reference at this moment, so the string given to the
    // constructor must outlive this object.
    if (text == kNonPrintableMessage) {
        PrintNote(Cli(QT_TRANSLATE_NOOP("Cli", "页面 %1：打印机不能显示的字符已略去"))
                      .arg(QString::fromStdString(GbkToUtf8(currentPage_))));
        return;
    }
    PrintNote(CoreText(text));
}

Answer JobNotes::AskYesNo(const std::string& text)
{
    const bool store = text == kStoreFullQuestion;
    if (store || text == kStoreFullClearQuestion) {
        // A No is reported as an error for either question, because it stops the job; the notes
        // below need a Yes.
        if (storeAnswer_ != Answer::Yes)
            JobError(Cli(
                QT_TRANSLATE_NOOP("Cli", "打印机存储缓冲区已满：按 --buffer-full no 停止打印")));
        else if (!store)
            PrintNote(Cli(QT_TRANSLATE_NOOP(
                "Cli", "打印机存储缓冲区已满：按 --buffer-full yes 清除已发送的数据后继续")));
        else if (!outputOnly_) // with output only, the question to clear the store follows
            PrintNote(Cli(QT_TRANSLATE_NOOP(
                "Cli", "打印机存储缓冲区已满：按 --buffer-full yes 先打印已发送的数据")));
        return storeAnswer_;
    }
    // A question this program has no option for is answered as the store questions are.
    PrintNote(CoreText(text)
        + (storeAnswer_ == Answer::Yes ? QStringLiteral(" yes") : QStringLiteral(" no")));
    return storeAnswer_;
}

// The default button is ignored, and Cancel comes back only if it was the configured answer.
Answer JobNotes::AskYesNoCancel(const std::string& text, Answer)
{
    return AskYesNo(text);
}

} // namespace lumtrax::cli
