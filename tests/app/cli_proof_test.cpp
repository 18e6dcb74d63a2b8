// lumtrax-cli render --all: the whole job as a PDF proof (read back with poppler's tools) and
// as one PNG per label, each the picture render draws of its page.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "support/pdf_reading.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace lumtrax::test {
namespace {

// Builds small label files in a temporary folder, runs render --all on them and checks what comes
// out. LabelFile writes the job, Render puts the options behind the fixed arguments, and the tests
// look for results under the paths passed with -o. The four-page job has six different labels,
// because its counter page stands for three; tests that index pictures or files rely on the page
// order 1, 2, 3, 3, 3, 4. Some tests write over an earlier output, so a result must be read before
// the next run.
class CliProof : public testing::Test
{
protected:
    // Pages "A", a 50 mm centred "50MM", a counter from 1 to 3 repeated twice, "LAST".
    std::string LabelFile(int printMode)
    {
        std::vector<PageRecord> pages;
        for (const char* content : { "A", "50MM", "X\\A10103", "LAST" }) {
            PageRecord page = DefaultPage(static_cast<int>(pages.size()) + 1);
            page[PageColumn::Content] = content;
            pages.push_back(page);
        }
        // The length holds Chinese text and goes into the record as GBK; the contents above are
        // ASCII and have the same bytes either way.
        pages[1][PageColumn::Length] = ToGbk("居中,50");
        pages[2][PageColumn::Repeat] = "2";
        PrintSettings settings;
        settings.printMode = printMode == 0 ? PrintMode::Graphic : PrintMode::Text;
        // The mode is part of the name, so job0.lab and job1.lab can lie side by side in one
        // folder.
        const std::string path = dir.File("job" + std::to_string(printMode) + ".lab");
        WriteFileBytes(path, BuildLabelFile(pages, settings));
        return path;
    }

    ProcessResult Render(const std::string& label, std::vector<std::string> options)
    {
        std::vector<std::string> arguments = { "render", label, "--all" };
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunCli(arguments);
    }

    TempDir dir;
};

TEST_F(CliProof, PdfHoldsEveryLabelInTrueSize)
{
    for (int mode : { 0, 1 }) {
        SCOPED_TRACE(mode == 0 ? "graphic" : "text");
        const std::string pdf = dir.File("job.pdf");
        const ProcessResult r = Render(LabelFile(mode), { "-o", pdf });
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(PdfPageCount(pdf), 1);

        // One picture per label: the counter's three values each once, though repeated.
        const std::vector<PdfImage> images = PdfImages(pdf);
        // 1 + 1 + 3 + 1 pictures; with the repeats drawn out there would be 9. The assertion also
        // guards images[1] below.
        ASSERT_EQ(images.size(), 6u);
        // Sizes are compared in points, 72 to the inch. One dot at 300 dpi is 0.24 points, which
        // leaves room for lengths cut to whole dots; 50 mm is about 141.73 points.
        const double dot = 72.0 / 300;
        const double fiftyMm = 50 * 72 / 25.4;
        EXPECT_NEAR(images[1].width * 72.0 / images[1].ppiX, fiftyMm, dot);
        // The 6.5 mm tube across.
        EXPECT_NEAR(images[1].height * 72.0 / images[1].ppiY, 6.5 * 72 / 25.4, dot);

        const std::string text = PdfText(pdf);
        for (const char* expected : { "页面1", "页面2", "页面4", "「A」", "「50MM」", "X01", "X02",
                 "X03", "「LAST」", "套管", "6.5mm", "×2", "计数3/3" })
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        EXPECT_NE(text.find(mode == 0 ? "图形方式" : "文本方式"), std::string::npos);
    }
}

TEST_F(CliProof, LongJobsGoOnToMorePages)
{
    std::vector<PageRecord> pages;
    for (int i = 0; i < 40; ++i) {
        PageRecord page = DefaultPage(i + 1);
        page[PageColumn::Content] = "P" + std::to_string(i + 1);
        pages.push_back(page);
    }
    const std::string label = dir.File("long.lab");
    WriteFileBytes(label, BuildLabelFile(pages, PrintSettings {}));
    const std::string pdf = dir.File("long.pdf");
    ASSERT_EQ(Render(label, { "-o", pdf }).status, 0);
    const int count = PdfPageCount(pdf);
    EXPECT_GT(count, 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("「P40」"), std::string::npos);
    // The number of the last sheet comes from the page count just read, so a change of layout does
    // not break the test.
    EXPECT_NE(text.find("第" + std::to_string(count) + "页"), std::string::npos) << text;

    const std::string some = dir.File("some.pdf");
    ASSERT_EQ(Render(label, { "-o", some, "--pages", "2,39" }).status, 0);
    EXPECT_EQ(PdfImages(some).size(), 2u);
    const std::string someText = PdfText(some);
    EXPECT_NE(someText.find("「P39」"), std::string::npos);
    // The corner brackets make this an exact match: a bare "P1" would also be found in "P10".
    EXPECT_EQ(someText.find("「P1」"), std::string::npos);
}

// Each PNG of the series is what render --printer draws of its page and counter value.
TEST_F(CliProof, PngPerLabelIsThePrinterPicture)
{
    const std::string label = LabelFile(1);
    const ProcessResult r = Render(label, { "--printer", "-o", dir.File("out.png") });
    ASSERT_EQ(r.status, 0) << r.err;
    // Page and zero-based counter index of each expected file, in the order of the series; page 3
    // appears once per counter value.
    const std::vector<std::pair<std::string, std::string>> labels
        = { { "1", "0" }, { "2", "0" }, { "3", "0" }, { "3", "1" }, { "3", "2" }, { "4", "0" } };
    for (size_t i = 0; i < labels.size(); ++i) {
        const std::string rendered = dir.File("rendered.png");
        const ProcessResult one = RunCli({ "render", label, "--page", labels[i].first, "--counter",
            labels[i].second, "--printer", "-o", rendered });
        ASSERT_EQ(one.status, 0) << one.err;
        // The series is numbered from 1 with four digits. The fixed "000" in the name holds for up
        // to nine labels.
        EXPECT_EQ(ReadFileBytes(dir.File("out-000" + std::to_string(i + 1) + ".png")),
            ReadFileBytes(rendered))
            << i;
    }
    // Six labels, six files: the repeat of page 3 must not add a seventh.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out-0007.png")));
}

TEST_F(CliProof, UsageErrors)
{
    const std::string label = LabelFile(0);
    const std::string pdf = dir.File("job.pdf");
    const std::vector<std::vector<std::string>> cases = {
        { "render", label, "--all", "--page", "1", "-o", pdf },
        { "render", label, "--all", "--counter", "1", "-o", pdf },
        { "render", label, "--page", "1", "--pages", "1", "-o", pdf },
        { "render", label, "--all", "--pages", "5", "-o", pdf },
        { "render", label, "--all" },
        { "render", label, "--all", "-o", dir.File("no/such/folder/job.pdf") },
        { "render", label, "--all", "-o", dir.File("no/such/folder/out.png") },
    };
    for (const auto& arguments : cases) {
        const ProcessResult r = RunCli(arguments);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(arguments);
        // Needed before the next check: on an empty string find gives npos and size() - 1 wraps to
        // the same value, so they would compare equal.
        ASSERT_FALSE(r.err.empty());
        // The first line break is the last character, so the message is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
} // namespace lumtrax::test
