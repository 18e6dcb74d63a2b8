// lumtrax-cli render, and print --mode graphic, end to end.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <utility>

namespace lumtrax::test {
namespace {

// Runs render and print --mode graphic on freshly built label files and compares picture sizes,
// JSON figures and printer bytes with fixed numbers. CliRender builds the files and returns the
// JSON together with the size read from the PNG header; CliGraphicPrint inherits that and cuts the
// printed stream into image commands. Preview figures are in dots at 96 dpi unless --dpi says
// otherwise, while --printer figures use the printer's finer dots. The PNG and the stream have
// fixed names, so each run replaces the result of the one before.
const std::string kEsc = "\x1b";

struct PngSize
{
    int width = 0;
    int height = 0;
    bool operator==(const PngSize&) const = default;
};

// Lets a failed size comparison print as "33x24" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const PngSize& s)
{
    return os << s.width << "x" << s.height;
}

// The size in a PNG's header; 0 x 0 when the bytes are no PNG.
PngSize ReadPngSize(const std::string& bytes)
{
    // The header needs 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type, then 4 each
    // for width and height, both big-endian.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0
        || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    auto be32 = [&](size_t at) {
        int v = 0;
        // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended and
        // setting all the higher bits.
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return { be32(16), be32(20) };
}

class CliRender : public testing::Test
{
protected:
    // A label file of default pages with the given contents (UTF-8), each changed by `edit`.
    std::string LabelFile(const std::vector<std::string>& contents,
        const std::function<void(PageRecord&)>& edit = {}, int material = 0, int diameterIndex = 5)
    {
        std::vector<PageRecord> pages;
        for (size_t i = 0; i < contents.size(); ++i) {
            PageRecord page = DefaultPage(static_cast<int>(i) + 1);
            page[PageColumn::Content] = ToGbk(contents[i]);
            // An empty function must not be called. The edit runs after the content is set, so it
            // can replace that as well.
            if (edit)
                edit(page);
            pages.push_back(page);
        }
        PrintSettings settings;
        SetMaterialAndDiameter(settings, material, diameterIndex);
        // The running number keeps several label files of one test apart.
        const std::string path = dir.File("labels" + std::to_string(++files) + ".lab");
        WriteFileBytes(path, BuildLabelFile(pages, settings));
        return path;
    }

    // Renders with --info; the JSON it prints and the size of the PNG.
    std::pair<nlohmann::ordered_json, PngSize> Render(
        const std::string& label, std::vector<std::string> options)
    {
        std::vector<std::string> arguments = { "render", label, "-o", Png(), "--info" };
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult r = RunCli(arguments);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        // Parsing without exceptions gives a discarded value on bad JSON, which is no object. The
        // ordered type keeps the keys as printed, which the test of their order needs.
        return { nlohmann::ordered_json::parse(r.out, nullptr, false),
            ReadPngSize(ReadFileBytes(Png())) };
    }

    std::string Png() const { return dir.File("out.png"); }

    TempDir dir;
    int files = 0;
};

TEST_F(CliRender, PreviewOfAFramedPage)
{
    // Both pages hold the same text and differ in the frame alone, so the differences in the
    // figures come from the frame.
    const std::string label = LabelFile({ "AB", "AB" }, [](PageRecord& page) {
        if (page[PageColumn::Number] == "2")
            page[PageColumn::Border] = ToGbk("方框");
    });
    const auto [plain, plainSize] = Render(label, { "--page", "1" });
    const auto [info, size] = Render(label, { "--page", "2" });
    ASSERT_TRUE(info.is_object());
    // The documented keys in their documented order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : info.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
        (std::vector<std::string> { "schema", "textRight", "textEnd", "textExtent", "borderTop",
            "borderBottom", "borderReach", "drawnWidth", "drawnHeight", "labelWidth", "labelHeight",
            "lengthTenths", "overflow" }));

    // The default 3 mm full-width font takes 11 dots per character at 96 dpi; the frame moves
    // the text 5 dots right and needs 6 more behind it.
    EXPECT_EQ(plain["textRight"], 22);
    EXPECT_EQ(info["textRight"], 27);
    EXPECT_EQ(info["borderReach"], 5);
    EXPECT_EQ(info["drawnWidth"], 33);
    EXPECT_EQ(info["labelHeight"], 24);
    // 33 dots at 96 dpi are 8.73 mm, so 87 tenths.
    EXPECT_EQ(info["lengthTenths"], 87);
    EXPECT_EQ(info["overflow"], false);
    EXPECT_EQ(size, (PngSize { 33, 24 }));
    EXPECT_EQ(plainSize, (PngSize { 30, 24 })); // shorter than 8 mm: the label's own length
}

TEST_F(CliRender, DpiAndMaterialSetTheScale)
{
    const std::string label = LabelFile({ "AB" }, {}, 2, 2); // a 12 mm label
    const auto [info, size] = Render(label, { "--page", "1", "--dpi", "192" });
    // 12 mm at 192 dpi are 90.7 dots, cut to 90. The text is twice the 22 dots it takes at 96 dpi.
    EXPECT_EQ(info["labelHeight"], 90);
    EXPECT_EQ(info["textRight"], 44);
    EXPECT_EQ(size.height, 90);
}

TEST_F(CliRender, CounterIndexChoosesTheValue)
{
    // Counts from 1 to 10 without leading zeros, so the text grows from one digit to two at index
    // 9.
    const std::string label = LabelFile({ "\\A00110" });
    EXPECT_EQ(Render(label, { "--page", "1" }).first["textRight"], 11); // "1"
    EXPECT_EQ(Render(label, { "--page", "1", "--counter", "9" }).first["textRight"], 22); // "10"
    // The same two digits take 34 printer dots each, against 11 in the preview.
    EXPECT_EQ(
        Render(label, { "--page", "1", "--counter", "9", "--printer" }).first["textRight"], 68);
}

TEST_F(CliRender, PrinterPictureIsTheHeadColumnsSent)
{
    const std::string label = LabelFile({ "", "X" }, [](PageRecord& page) {
        if (page[PageColumn::Number] == "2")
            page[PageColumn::Length] = ToGbk("居中,50");
    });
    // An empty automatic page is widened to 94 dots: 11 groups of 8 columns.
    EXPECT_EQ(Render(label, { "--page", "1", "--printer" }).second, (PngSize { 88, 128 }));
    const auto [info, size] = Render(label, { "--page", "2", "--printer" });
    // The 6 dots left over after 73 groups of 8 are not in the picture, though labelWidth still
    // counts them.
    EXPECT_EQ(size, (PngSize { 584, 128 })); // 590 dots: 73 groups
    // 6.5 mm at 300 dpi are 76 whole dots; the picture is 128 high whatever the label covers.
    EXPECT_EQ(info["labelHeight"], 76);
    EXPECT_EQ(info["labelWidth"], 590);
}

TEST_F(CliRender, UsageErrors)
{
    // Two pages, so that --page 0 and --page 3 lie just outside the range on either side.
    const std::string label = LabelFile({ "A", "B" });
    WriteFileBytes(dir.File("bad.lab"), "not a label file at all, no");
    const std::vector<std::vector<std::string>> cases = {
        { "render", label, "-o", Png() },
        { "render", label, "--page", "1" },
        { "render", label, "--page", "0", "-o", Png() },
        { "render", label, "--page", "3", "-o", Png() },
        { "render", label, "--page", "x", "-o", Png() },
        { "render", label, "--page", "1", "-o", Png(), "--dpi", "0" },
        { "render", label, "--page", "1", "-o", Png(), "--counter", "-1" },
        { "render", dir.File("missing.lab"), "--page", "1", "-o", Png() },
        { "render", dir.File("bad.lab"), "--page", "1", "-o", Png() },
        { "render", label, "--page", "1", "-o", dir.File("no/such/folder/out.png") },
    };
    for (const auto& arguments : cases) {
        const ProcessResult r = RunCli(arguments);
        EXPECT_EQ(r.status, 2) << arguments[2] << " " << arguments.back();
        // An empty message has to stop here, because the comparison below would hold for it: npos
        // on both sides.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// print --mode graphic: the image commands and their byte counts.
class CliGraphicPrint : public CliRender
{
protected:
    std::string Print(const std::string& label, std::vector<std::string> options)
    {
        std::vector<std::string> arguments
            = { "print", label, "--output", dir.File("stream.bin"), "--mode", "graphic" };
        arguments.insert(arguments.end(), options.begin(), options.end());
        // The configuration folder lies in the temporary folder, so settings of the person running
        // the tests have no influence.
        const ProcessResult r = RunCli(arguments, { "XDG_CONFIG_HOME=" + dir.File("config") });
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadFileBytes(dir.File("stream.bin"));
    }

    // Splits a stream of images into (parameters, image bytes); fails on anything else.
    static std::vector<std::pair<std::string, std::string>> Images(std::string_view stream)
    {
        // A command is ESC B, nine digits and the image. The digits are material, diameter, two
        // for the number of prints and five for the byte count: "050302176" is material 0,
        // diameter 5, 3 prints, 2176 bytes. The results are copies, so the stream may be a
        // temporary.
        std::vector<std::pair<std::string, std::string>> images;
        while (!stream.empty()) {
            EXPECT_EQ(stream.substr(0, 2), kEsc + "B");
            // Without this break a stream that does not start with an image command would never
            // get shorter.
            if (stream.size() < 11 || stream.substr(0, 2) != kEsc + "B")
                break;
            const std::string parameters(stream.substr(2, 9));
            const size_t bytes = std::stoul(parameters.substr(4));
            images.push_back({ parameters, std::string(stream.substr(11, bytes)) });
            // A cut-off last image may announce more than is left, and remove_prefix must not go
            // past the end.
            stream.remove_prefix(std::min(stream.size(), 11 + bytes));
        }
        return images;
    }
};

TEST_F(CliGraphicPrint, EachPageImageFollowsItsCommand)
{
    const std::string label = LabelFile({ "A", "B" }, [](PageRecord& page) {
        if (page[PageColumn::Number] == "2")
            page[PageColumn::Repeat] = "23";
    });
    const std::string stream = Print(label, {});
    const std::string clears = kEsc + "D" + kEsc + "D" + kEsc + "D";
    // The three clear commands are not images, so they are checked here and skipped before the
    // stream is split.
    ASSERT_EQ(stream.substr(0, 6), clears);
    const auto images = Images(std::string_view(stream).substr(6));
    ASSERT_EQ(images.size(), 4u);
    // Material 0, diameter 5; 94 dots wide: 11 groups and the 6 frames of lead-in and run-out.
    EXPECT_EQ(images[0].first, "050102176");
    EXPECT_EQ(images[1].first, "051002176");
    EXPECT_EQ(images[2].first, "051002176");
    EXPECT_EQ(images[3].first, "050302176");
    for (const auto& [parameters, bytes] : images) {
        // 17 groups of 128 bytes are the announced 2176: 3 blank, 11 with the picture, 3 blank.
        // The last blank ones start at group 14.
        ASSERT_EQ(bytes.size(), 17u * 128u);
        EXPECT_EQ(bytes.substr(0, 3 * 128), std::string(3 * 128, '\0'));
        EXPECT_EQ(bytes.substr(14 * 128), std::string(3 * 128, '\0'));
        EXPECT_NE(bytes.substr(3 * 128, 11 * 128), std::string(11 * 128, '\0'));
    }
    EXPECT_NE(images[0].second, images[1].second); // "A" and "B"
}

TEST_F(CliGraphicPrint, CopiesAndPages)
{
    const std::string label = LabelFile({ "A", "B", "C" });
    // Images accepts nothing but image commands, so the clears have to be turned off here.
    const auto one = Images(Print(label, { "--no-clear", "--pages", "2" }));
    const auto all = Images(Print(label, { "--no-clear", "--copies", "2" }));
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(all.size(), 6u);
    // Copies repeat the whole job, A B C A B C. With A A B B C C the second image would be an "A"
    // and this would fail.
    EXPECT_EQ(all[1], one[0]);
    EXPECT_EQ(all[4], one[0]);
    EXPECT_EQ(all[0], all[3]);
}

} // namespace
} // namespace lumtrax::test
