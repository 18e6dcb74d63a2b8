// lumtrax-cli decode end to end: the streams print writes, explained line by line and as
// JSON, their images as the PNGs render --printer draws, and damaged streams reported.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "support/pdf_reading.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace lumtrax::test {
namespace {

// Prints a small label file into a printer stream, decodes that stream and checks the explanation,
// the images and the fault reports. The constructor writes two pages: plain text, and a counter
// from 01 to 03 repeated twice, which together make 1 + 2 * 3 = 7 labels. Stream runs print in
// text or graphic mode and hands back the path of the bytes, which the tests pass to decode or
// damage first. The offsets and counts expected below follow from these two pages, so changing
// them means working out the numbers again.
class CliDecode : public testing::Test
{
protected:
    CliDecode()
    {
        std::vector<PageRecord> pages;
        for (const char* content : { "A1", "\\A00103" }) {
            PageRecord page = DefaultPage(static_cast<int>(pages.size()) + 1);
            page[PageColumn::Content] = content;
            pages.push_back(page);
        }
        pages[1][PageColumn::Repeat] = "2";
        WriteFileBytes(label, BuildLabelFile(pages, PrintSettings {}));
    }

    // The stream print writes for the label file in a mode.
    std::string Stream(const std::string& mode)
    {
        // The file is named after the mode, so a second call with the same mode writes the same
        // path again.
        const std::string path = dir.File(mode + ".bin");
        const ProcessResult r = RunCli({ "print", label, "--output", path, "--mode", mode },
            { "XDG_CONFIG_HOME=" + dir.File("config") });
        // A failure here is recorded but does not stop the test; the path is returned either way.
        EXPECT_EQ(r.status, 0) << r.err;
        return path;
    }

    // Must stay above label, whose initialiser uses it: members are initialised in the order they
    // are declared.
    TempDir dir;
    const std::string label = dir.File("labels.lab");
};

TEST_F(CliDecode, ExplainsATextStream)
{
    const ProcessResult r = RunCli({ "decode", Stream("text") });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3 + 10 + 10 + 1 + 1u);
    EXPECT_EQ(lines[0], "0\t1B 44\tclear\tclear the printer's store");
    EXPECT_EQ(lines[11], "33\t41 31\ttext\t\"A1\"");
    EXPECT_EQ(lines[21], "64\t1B 41 30 30 31 30 33\tdecimal counter\t01 to 03, no fill (3 values)");
    // The last command starts at offset 73 and is 6 bytes long, which gives the 79 bytes of the
    // summary. The 24 items are 23 commands and the text "A1".
    EXPECT_EQ(lines[23], "73\t1B 49 30 35 30 31\tprint\tthe stored pages on 套管 6.5mm, 1 copy");
    // One label, then two repeats of three counter values.
    EXPECT_EQ(
        lines[24], "summary\t79 bytes, 23 commands, 2 text pages, 0 images, 7 labels, no problems");

    const ProcessResult json = RunCli({ "decode", Stream("text"), "--json" });
    EXPECT_EQ(json.status, 0);
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, and the is_object check then ends the test.
    const nlohmann::json all = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_TRUE(all.is_object());
    ASSERT_EQ(all["items"].size(), 24u);
    EXPECT_EQ(all["items"][11],
        nlohmann::json::parse(R"({"offset": 33, "length": 2, "kind": "text", "name": "text",
            "bytes": "41 31", "meaning": "\"A1\""})"));
    EXPECT_EQ(all["summary"]["labels"], 7);
    EXPECT_TRUE(all["problems"].empty());
}

// Each decoded image is the picture render --printer draws of its page and counter value.
TEST_F(CliDecode, ImagesAreThePrinterPictures)
{
    const std::string out = dir.File("image.png");
    const ProcessResult r = RunCli({ "decode", Stream("graphic"), "-o", out, "--json" });
    EXPECT_EQ(r.status, 0) << r.err;
    const nlohmann::json all = nlohmann::json::parse(r.out, nullptr, false);
    // Page 1 gives one image and page 2 one for each counter value. The repeat is not drawn again
    // but shows as a count of 2.
    ASSERT_EQ(all["images"].size(), 4u);
    EXPECT_EQ(all["images"][1]["count"], 2);
    EXPECT_EQ(all["summary"]["labels"], 7);

    // Page and counter step behind each image, in stream order. Steps start at 0, so "2" stands
    // for the value 03.
    const std::vector<std::pair<std::string, std::string>> pages
        = { { "1", "0" }, { "2", "0" }, { "2", "1" }, { "2", "2" } };
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string rendered = dir.File("rendered.png");
        const ProcessResult render = RunCli({ "render", label, "--page", pages[i].first,
            "--counter", pages[i].second, "--printer", "-o", rendered });
        ASSERT_EQ(render.status, 0) << render.err;
        // The name given to -o is only a pattern: image.png becomes image-0001.png to
        // image-0004.png. Whole files are compared, so the PNG encoding must agree as well as the
        // picture.
        EXPECT_EQ(ReadFileBytes(dir.File("image-000" + std::to_string(i + 1) + ".png")),
            ReadFileBytes(rendered))
            << i;
    }
}

TEST_F(CliDecode, ImagesIntoAPdf)
{
    const std::string pdf = dir.File("images.pdf");
    // The .pdf ending puts the four images into one document under the name given, without
    // numbering.
    const ProcessResult r = RunCli({ "decode", Stream("graphic"), "-o", pdf });
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<PdfImage> images = PdfImages(pdf);
    ASSERT_EQ(images.size(), 4u);
    for (const PdfImage& image : images) {
        EXPECT_EQ(image.height, 128); // the head's column, 128 dots at 300 dpi
        EXPECT_EQ(image.ppiY, 300);
    }
    const std::string text = PdfText(pdf);
    // The captions are checked through fragments: the fourth image is labelled, the repeat count
    // is shown, and the total is still 7 labels.
    EXPECT_NE(text.find("图像4"), std::string::npos) << text;
    EXPECT_NE(text.find("×2"), std::string::npos) << text;
    EXPECT_NE(text.find("7labels"), std::string::npos) << text;
}

TEST_F(CliDecode, DamagedStreamIsReportedWhereItIs)
{
    std::string stream = ReadFileBytes(Stream("text"));
    // The repeat command starts at offset 23 with two command bytes, so 25 is its first digit.
    // Replacing a byte leaves the later offsets as they were, which is why 64 and 73 still hold
    // below.
    stream[25] = '\x07'; // in the parameters of the first page's repeat
    stream.resize(stream.size() - 3); // the print command cut short
    const std::string path = dir.File("damaged.bin");
    WriteFileBytes(path, stream);
    const ProcessResult r = RunCli({ "decode", path });
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = Lines(r.out);
    // Looks for a whole line anywhere in the output, because the problem lines shift the line
    // numbers.
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("23\t1B 52 07 30 30\trepeat\t<0x07>00"));
    EXPECT_TRUE(has("23\t!\tproblem\tESC R (repeat): expects 3 digits, not <0x07>00"));
    EXPECT_TRUE(has("73\t!\tproblem\tESC I (print) needs 4 parameter bytes, 1 follow"));
    // Reading went on behind each fault: the second page is whole.
    EXPECT_TRUE(has("64\t1B 41 30 30 31 30 33\tdecimal counter\t01 to 03, no fill (3 values)"));
    EXPECT_EQ(lines.back().rfind("summary\t", 0), 0u);
}

TEST_F(CliDecode, UsageErrors)
{
    // In order: no file, a missing file, a folder in place of a file, and an output whose folder
    // does not exist.
    const std::vector<std::vector<std::string>> cases = {
        { "decode" },
        { "decode", dir.File("missing.bin") },
        { "decode", dir.path().string() },
        { "decode", Stream("graphic"), "-o", dir.File("no/such/folder/out.png") },
    };
    for (const auto& arguments : cases) {
        const ProcessResult r = RunCli(arguments);
        EXPECT_EQ(r.status, 2) << arguments.back();
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

} // namespace
} // namespace lumtrax::test
