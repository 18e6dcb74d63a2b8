/*
 * Tests LabelFilePages, which walks the pages of a label file from disk or from bytes in memory
 * without handing them over as one list. Scan counts the pages and reads the header, then every
 * pass begins with Rewind and takes pages with Next until it returns false. The expected results
 * come from ApplyLabelFileBytes, which reads the same bytes into a PageList, so the two readers
 * are held to the same pages and findings. Further tests cover the page limit and a file that
 * changes after it was scanned.
 */
#include "core/document/label_file_pages.h"

#include "core/model/gbk.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace lumtrax {
namespace {

using test::TempDir;
using test::WriteFileBytes;

// Builds the file with and without the page and cuts off the length of the empty one. This relies
// on the header having the same length in both. The limit test appends the result to a finished
// header again and again, which is far cheaper than building every page.
std::string PageFieldBytes(const PageRecord& page)
{
    // A label file of this one page, less its header.
    const std::string one = BuildLabelFile(std::vector<PageRecord> { page }, PrintSettings {});
    const std::string none = BuildLabelFile(std::vector<PageRecord> {}, PrintSettings {});
    return one.substr(none.size());
}

PageRecord PageWith(const std::string& content, const std::string& font = {})
{
    PageRecord page = DefaultPage();
    page[PageColumn::Content] = content;
    // An empty font means "keep the one from DefaultPage", so this helper can't make a page with
    // an empty font field.
    if (!font.empty())
        page[PageColumn::Font] = font;
    return page;
}

// A header of material 3, diameter 2, text mode and `pages` behind it.
std::string FileOf(const std::vector<PageRecord>& pages)
{
    PrintSettings settings;
    SetMaterialAndDiameter(settings, 3, 2);
    settings.printMode = PrintMode::Text;
    return BuildLabelFile(pages, settings);
}

// Small pages around large ones (a 65,000-byte font each), several times the command's chunk
// of a quarter megabyte, so that pages small and large lie across the chunks' ends.
std::string LargeFile()
{
    std::vector<PageRecord> pages;
    for (int i = 0; i < 30000; ++i)
        pages.push_back(PageWith(ToGbk("X" + std::to_string(i) + " 电缆")));
    // The fonts alone come to 40 x 65,000 = 2,600,000 bytes, about ten chunks.
    for (int i = 0; i < 40; ++i)
        pages.push_back(
            PageWith("big" + std::to_string(i), "0,F" + std::string(65000, 'a') + ",8,b,3mm"));
    // Lengths run from 1 to 1024 and start over: i = 1023 gives 1024 times 'j', i = 1024 a single
    // 'k'. The changing length shifts where pages begin relative to a chunk's end.
    for (int i = 0; i < 3000; ++i)
        pages.push_back(PageWith(std::string(1 + i % 1024, static_cast<char>('a' + i % 26))));
    return FileOf(pages);
}

struct Read
{
    LabelFileRead read;
    LabelFileContents header;
    std::vector<PageRecord> passes[2]; // the pages of two passes
};

// Scan has to succeed even for bytes that are no label file: what is wrong with them is told by
// read.status, not by the return value.
Read ReadThrough(LabelFilePages& file)
{
    Read out;
    EXPECT_TRUE(file.Scan(out.read, out.header));
    for (auto& pass : out.passes) {
        // The first pass needs the Rewind too, as Scan has already gone through the file.
        EXPECT_TRUE(file.Rewind());
        PageTextViews texts;
        while (file.Next(texts)) {
            // The 1 is a placeholder page number, cleared below. The record is taken before the
            // next call of Next, which fills the same texts again.
            pass.push_back(PageView(texts, 1).Record());
            pass.back()[PageColumn::Number].clear();
        }
        // Next returns false both at the end and on a failure; only error() tells them apart.
        EXPECT_FALSE(file.error().has_value());
    }
    return out;
}

// The pages and findings the document reader gets from the same bytes, page numbers left out.
TEST(LabelFilePages, ReadsAFileInChunksAsTheDocumentReaderReadsIt)
{
    const std::string whole = FileOf({ PageWith("A"), PageWith(ToGbk("二")), PageWith("C") });
    std::string damaged = whole;
    damaged[damaged.size() - 11] = 2; // the last page's spacing field says two bytes
    const std::string large = LargeFile();
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "three pages", whole },
        { "cut inside the last page", whole.substr(0, whole.size() - 3) },
        { "a damaged byte field", damaged },
        { "one byte behind the last page", whole + 'x' },
        { "header only", FileOf({}) },
        { "cut inside the header", whole.substr(0, 31) },
        { "too short", whole.substr(0, 20) },
        { "no label file", "0123456789012345678901234567890123456789" },
        { "larger than a chunk", large },
        { "larger than a chunk, cut", large.substr(0, large.size() - 40000) },
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageList expected;
        PrintSettings settings;
        bool modified = false;
        const LabelFileRead reader
            = ApplyLabelFileBytes(expected, settings, modified, c.bytes, false);
        std::vector<PageRecord> expectedPages;
        // Numbers are cleared here as in ReadThrough, otherwise the records could differ in that
        // field alone.
        for (size_t row = 0; row < expected.size(); ++row) {
            expectedPages.push_back(expected.page(row).Record());
            expectedPages.back()[PageColumn::Number].clear();
        }

        const std::string path = dir.File("pages.lab");
        WriteFileBytes(path, c.bytes);
        LabelFilePages fromFile(path);
        LabelFilePages fromMemory(c.bytes, "-");
        // Both sources must agree with the document reader, and so with each other.
        for (LabelFilePages* file : { &fromFile, &fromMemory }) {
            const Read got = ReadThrough(*file);
            EXPECT_EQ(got.read.status, reader.status);
            EXPECT_EQ(got.read.pages, reader.pages);
            EXPECT_EQ(got.read.incomplete, reader.incomplete);
            EXPECT_EQ(got.read.tooManyPages, reader.tooManyPages);
            EXPECT_EQ(file->size(), expectedPages.size());
            PrintSettings fromHeader;
            ApplyLabelFileHeader(got.header, fromHeader);
            EXPECT_EQ(fromHeader.material, settings.material);
            EXPECT_EQ(fromHeader.diameterIndex, settings.diameterIndex);
            EXPECT_EQ(fromHeader.printMode, settings.printMode);
            // Compares whole lists, so a failure names the case and not the page that differs.
            for (const auto& pass : got.passes)
                EXPECT_TRUE(pass == expectedPages);
        }
    }
}

TEST(LabelFilePages, AFileOfMoreThanTheDocumentLimitIsRefused)
{
    const std::string page = PageFieldBytes(PageWith("A"));
    // The limit itself must still be accepted; one page more is the first count refused.
    for (const size_t count : { kDocumentPageLimit, kDocumentPageLimit + 1 }) {
        std::string bytes = FileOf({});
        bytes.reserve(bytes.size() + page.size() * count);
        for (size_t i = 0; i < count; ++i)
            bytes += page;
        LabelFilePages file(std::move(bytes), "-");
        LabelFileRead read;
        LabelFileContents header;
        ASSERT_TRUE(file.Scan(read, header));
        const bool tooMany = count > kDocumentPageLimit;
        EXPECT_EQ(read.tooManyPages, tooMany) << count;
        EXPECT_EQ(read.Refusal("-").has_value(), tooMany) << count;
        if (!tooMany) {
            EXPECT_EQ(file.size(), count);
        }
    }
}

// A pass after the first finds the file changed or gone: it stops with the reason instead of
// giving other pages than were counted.
TEST(LabelFilePages, AFileThatChangesBetweenPassesStopsTheNextPass)
{
    TempDir dir;
    const std::string path = dir.File("pages.lab");
    const std::string bytes = FileOf({ PageWith("A"), PageWith("B") });
    const struct
    {
        const char* name;
        std::function<void()> change;
        FileProblem problem;
    } cases[] = {
        { "rewritten", [&] { WriteFileBytes(path, FileOf({ PageWith("C") })); },
            FileProblem::Changed },
        { "removed", [&] { std::filesystem::remove(path); }, FileProblem::System },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since the case before has replaced or removed the file.
        WriteFileBytes(path, bytes);
        LabelFilePages file(path);
        LabelFileRead read;
        LabelFileContents header;
        ASSERT_TRUE(file.Scan(read, header));
        ASSERT_TRUE(file.Rewind());
        PageTextViews texts;
        // Takes A and leaves B unread, so the change comes in the middle of a pass.
        EXPECT_TRUE(file.Next(texts));
        c.change();
        // The change must be noticed here, before any page of the new pass is given out.
        EXPECT_FALSE(file.Rewind());
        ASSERT_TRUE(file.error().has_value());
        EXPECT_EQ(file.error()->problem, c.problem);
        // A caller that ignores the failed Rewind still gets no page, so its loop ends.
        EXPECT_FALSE(file.Next(texts));
    }
}

} // namespace
} // namespace lumtrax
