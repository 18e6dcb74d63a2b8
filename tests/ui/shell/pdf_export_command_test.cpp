// 文件 → "导出为PDF...": the job of the print settings as a PDF proof, the chooser preset
// beside the document, and the messages around it.

#include "ui/shell/shell_fixture.h"

#include "support/pdf_reading.h"
#include "ui/shell/pdf_export_command.h"

namespace lumtrax {
namespace {

using test::PdfImages;
using test::PdfPageCount;
using test::PdfText;
using test::RecordingPrompts;
using test::ShellTest;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;
using Entries = std::vector<RecordingPrompts::Entry>;

// Choose() scripts the answer of the PDF file chooser and records in offered the path it was
// opened with, so a test can check both the preset and what became of the answer.
class PdfExportTest : public ShellTest
{
protected:
    void Choose(std::optional<std::string> path)
    {
        std::optional<QString> answer;
        if (path)
            answer = QString::fromStdString(*path);
        // Runs later, inside Trigger, so it holds the answer by value. It stays installed until
        // the next Choose(), which is why a second export in the same test writes over the same
        // file.
        services.pdfFile = [this, answer](QWidget*, const QString& initial) {
            offered.push_back(initial);
            return answer;
        };
    }

    std::vector<QString> offered;
};

TEST_F(PdfExportTest, WritesTheJobOfThePrintSettings)
{
    // The middle page is one row but prints as a run from B01 to B03, so the job has 1 + 3 + 1 = 5
    // labels on one PDF page.
    Open(WriteLabel("doc.lab", { "A1", "B\\A10103", "C3" }));
    EXPECT_TRUE(Enabled(C::ExportPdf));
    const std::string out = dir.File("proof.pdf");
    Choose(out);
    Trigger(C::ExportPdf);

    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], QString::fromStdString(dir.File("doc.pdf")));
    EXPECT_EQ(prompts.log, (Entries { { Kind::Information, PdfExportDoneMessage(5, 1) } }));
    EXPECT_EQ(PdfPageCount(out), 1);
    EXPECT_EQ(PdfImages(out).size(), 5u);
    const std::string text = PdfText(out);
    for (const char* expected : { "doc.lab", "「A1」", "「B01」", "「B03」", "「C3」", "全部页面" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_FALSE(state().modified);

    // Selected pages, two copies, graphic mode: the printer's dots of those pages twice.
    prompts.log.clear();
    state().printSettings.scope = PrintScope::Selected;
    state().printSettings.copies = 2;
    state().printSettings.printMode = PrintMode::Graphic;
    // Rows 0 and 2 in two copies give 4 images. B01 must be missing from the text, because row 1
    // is not selected.
    Select({ 0, 2 });
    Trigger(C::ExportPdf);
    EXPECT_EQ(prompts.log, (Entries { { Kind::Information, PdfExportDoneMessage(4, 1) } }));
    const std::vector<test::PdfImage> images = PdfImages(out);
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0].ppiX, 300);
    const std::string selected = PdfText(out);
    EXPECT_NE(selected.find("图形方式"), std::string::npos);
    EXPECT_NE(selected.find("第2份"), std::string::npos);
    EXPECT_EQ(selected.find("「B01」"), std::string::npos);
}

TEST_F(PdfExportTest, CancelledUnwritableAndEmpty)
{
    Open(WriteLabel("doc.lab", { "A1" }));
    // No path stands for a cancelled chooser, which must end the command without a message.
    Choose(std::nullopt);
    Trigger(C::ExportPdf);
    EXPECT_TRUE(prompts.log.empty());

    // The parent folders do not exist, so the file cannot be created.
    const std::string out = dir.File("no/such/folder/proof.pdf");
    Choose(out);
    Trigger(C::ExportPdf);
    EXPECT_EQ(prompts.log, (Entries { { Kind::Warning, kPdfWriteErrorMessage } }));
    EXPECT_FALSE(std::filesystem::exists(out));

    // With no pages left there is no job to export, so the command is disabled.
    Trigger(C::DeleteAll);
    EXPECT_FALSE(Enabled(C::ExportPdf));
}

} // namespace
} // namespace lumtrax
