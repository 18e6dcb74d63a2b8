/*
 * Checks how a text file's encoding is recognised and what the import does with it.
 * IsUtf8ImportText decides, PrepareImportText converts UTF-8 to GBK or leaves the bytes alone, and
 * ImportFileConvertingUtf8 reads a file, adds its lines as pages and reports through the prompts.
 * The fixture records those prompts instead of showing them, so tests compare the exact messages.
 * The last tests cover the checker that takes text in pieces, and files refused for their type or
 * their number of lines.
 */
#include "core/document/text_import_encoding.h"

#include "core/document/text_import.h"
#include "core/model/gbk.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::TempDir;
using test::WriteFileBytes;
using Kind = RecordingPrompts::Kind;

struct DetectCase
{
    const char* name;
    std::string bytes;
    bool utf8;
};

class Utf8Detection : public testing::TestWithParam<DetectCase>
{
};

TEST_P(Utf8Detection, TellsUtf8TextFromGbkAndAscii)
{
    // True needs well-formed UTF-8 that goes beyond ASCII, for which a byte-order mark is enough.
    EXPECT_EQ(IsUtf8ImportText(GetParam().bytes), GetParam().utf8);
}

// Pure ASCII is the same in both encodings and needs no conversion, hence false. The malformed
// cases matter because a single bad sequence makes the whole text count as GBK: CutAtTheEnd holds
// one full character and then two bytes of a three-byte one. The literal after the byte-order mark
// is split because A1 would be read as more hex digits.
const DetectCase kDetectCases[] = {
    { "AsciiOnly", "A1\r\nB2\r\n", false },
    { "Empty", "", false },
    { "Utf8Chinese", "标签\r\n线号", true },
    { "GbkChinese", ToGbk("标签打印\r\n线号"), false },
    { "BomBeforeAscii",
        "\xEF\xBB\xBF"
        "A1",
        true },
    { "FourByteCharacter", "A\xF0\x9F\x98\x80", true },
    { "OverlongSlash", "A\xC0\xAF", false },
    { "OverlongThreeByte", "\xE0\x80\xAF", false },
    { "Surrogate", "\xED\xA0\x80", false },
    { "BeyondU10FFFF", "\xF4\x90\x80\x80", false },
    { "CutAtTheEnd", "标\xE7\xAD", false },
    { "LoneTrailByte", "\x80", false },
};

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Detection, testing::ValuesIn(kDetectCases),
    [](const testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

TEST(ImportText, Utf8BecomesGbkWithTheBomDroppedAndUnknownCharactersReplaced)
{
    // The mark has to go before conversion, or it would end up in the first label.
    const ImportText plain = PrepareImportText("\xEF\xBB\xBF"
                                               "标签\r\n");
    EXPECT_TRUE(plain.convertedFromUtf8);
    EXPECT_EQ(plain.bytes, ToGbk("标签") + "\r\n");
    EXPECT_EQ(plain.replaced, 0);

    // An emoji and a Hangul syllable have no GBK code.
    const ImportText lossy = PrepareImportText("A\xF0\x9F\x98\x80"
                                               "한标");
    // One question mark for each character without a code, whatever its length in UTF-8, and the
    // text after them is still converted.
    EXPECT_EQ(lossy.bytes, "A??" + ToGbk("标"));
    EXPECT_EQ(lossy.replaced, 2);

    // GBK stays as it is, byte for byte.
    const std::string gbk = ToGbk("标签") + "\x80\xFF";
    // The bytes 0x80 and 0xFF cannot begin a UTF-8 character, so the text is not taken for UTF-8
    // and even these odd bytes have to survive.
    const ImportText kept = PrepareImportText(gbk);
    EXPECT_FALSE(kept.convertedFromUtf8);
    EXPECT_EQ(kept.bytes, gbk);
}

// Runs the whole import on a real file in a temporary directory. The state lasts for one test, so
// several imports in a test add to the same pages.
class ImportFileUtf8 : public testing::Test
{
protected:
    int Import(const std::string& bytes)
    {
        const std::string path = dir.File("in.txt");
        WriteFileBytes(path, bytes);
        // The blanks around the path show that the import trims them; with them left in, no such
        // file would be found.
        return ImportFileConvertingUtf8(state, "  " + path + " ", prompts);
    }
    std::vector<std::string> Contents() const
    {
        // Raw page bytes, that is GBK, so expectations have to be converted with ToGbk.
        std::vector<std::string> out;
        for (size_t i = 0; i < state.pages.size(); ++i)
            out.emplace_back(state.pages.text(i, PageColumn::Content));
        return out;
    }

    TempDir dir;
    EditorState state;
    RecordingPrompts prompts;
};

TEST_F(ImportFileUtf8, TheLineLimitCountsGbkBytesAfterTheConversion)
{
    // 30 characters: 90 bytes of UTF-8, 60 of GBK, so one cut after 24 characters.
    std::string line;
    for (int i = 0; i < 30; ++i)
        line += "标";
    // Three pages: 24 characters, the remaining 6, and the second line. The cut falls after 48
    // bytes of GBK; 48 bytes of UTF-8 would already end after 16 characters.
    ASSERT_EQ(Import(line + "\r\n"
                  + "\xF0\x9F\x98\x80"
                    "x\r\n"),
        3);
    std::string gbk24, gbk6;
    for (int i = 0; i < 24; ++i)
        gbk24 += ToGbk("标");
    for (int i = 0; i < 6; ++i)
        gbk6 += ToGbk("标");
    EXPECT_EQ(Contents(), (std::vector<std::string> { gbk24, gbk6, "?x" }));
    EXPECT_TRUE(state.modified);
    // Conversion and replacement are reported in one message, not in a prompt of their own.
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> { { Kind::Information,
            "导入完毕！共导入3个页面数据。\n导入文件是UTF-8编码的文本，已转换为GBK编码。"
            "\n其中1个字符不能用GBK编码表示，已替换为“?”。" } }));
}

TEST_F(ImportFileUtf8, GbkAndAsciiFilesAreTakenByteForByte)
{
    const std::string gbk = ToGbk("标签") + "\xFF";
    // The last line has no line end and still becomes a page.
    ASSERT_EQ(Import(gbk + "\r\nA1"), 2);
    EXPECT_EQ(Contents(), (std::vector<std::string> { gbk, "A1" }));
    // The message says nothing of a conversion, since none took place.
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string> { "导入完毕！共导入2个页面数据。" }));
}

TEST_F(ImportFileUtf8, NothingUsableOrNoFileShowsWhatThePlainImportShows)
{
    // A byte-order mark and blank lines make no page and no message.
    EXPECT_EQ(Import("\xEF\xBB\xBF\r\n\r\n"), 0);
    EXPECT_TRUE(prompts.log.empty());
    // An import that adds no page must not mark the document as changed.
    EXPECT_FALSE(state.modified);

    EXPECT_EQ(ImportFileConvertingUtf8(state, dir.File("missing.txt"), prompts), 0);
    // The log was still empty before this call, so the warning is its single entry.
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> { { Kind::Warning, kImportOpenErrorMessage } }));
    EXPECT_TRUE(state.pages.empty());
}

} // namespace
} // namespace lumtrax

namespace lumtrax {
namespace {

TEST(Utf8Checker, ACharacterSplitBetweenPiecesIsStillOneCharacter)
{
    const std::string text = "A电缆"; // 电 and 缆 are three bytes each
    // The text has seven bytes, and cuts 0 and 7 are included, so the checker also gets an empty
    // piece first and last.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        Utf8Checker checker;
        checker.Feed(std::string_view(text).substr(0, cut));
        checker.Feed(std::string_view(text).substr(cut));
        EXPECT_TRUE(checker.Complete()) << cut;
        EXPECT_TRUE(checker.BeyondAscii());
    }
    Utf8Checker cutOff;
    // The A and two of the three bytes of 电. Valid only says that nothing wrong has been seen so
    // far; Complete also requires that no character is left open.
    cutOff.Feed(text.substr(0, 3));
    EXPECT_TRUE(cutOff.Valid());
    EXPECT_FALSE(cutOff.Complete()) << "a character cut off at the end";
}

// A FIFO froze the open, a link to /dev/zero kept the UTF-8 check reading for ever; both are
// refused at once, the message naming the file.
TEST_F(ImportFileUtf8, FilesThatAreNoRegularFileAreRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(dir.File("fifo.txt").c_str(), 0600), 0);
    // The link's name looks like a text file, so the refusal has to rest on what the link leads
    // to.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.txt"));
    for (const char* name : { "fifo.txt", "zero.txt" }) {
        // Cleared for each file, or the second round would find the first one's message and error
        // too.
        prompts = {};
        EXPECT_EQ(ImportFileConvertingUtf8(state, dir.File(name), prompts), 0);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string> { kImportOpenErrorMessage });
        ASSERT_EQ(prompts.fileErrors.size(), 1u);
        EXPECT_EQ(prompts.fileErrors[0].problem, FileProblem::NotRegular);
        EXPECT_EQ(prompts.fileErrors[0].path, dir.File(name));
    }
    EXPECT_TRUE(state.pages.empty());
}

// The lines beyond the room left in the document refuse the file before all of them are made,
// converted or not.
TEST_F(ImportFileUtf8, MoreLinesThanTheDocumentTakesAreRefused)
{
    std::string lines;
    for (int i = 0; i < 11; ++i)
        lines += "W" + std::to_string(i) + "\n";
    // The same lines without and with a byte-order mark, so the limit is checked both on plain
    // bytes and on the path that converts.
    for (const std::string& text : { lines, std::string(kUtf8ByteOrderMark) + lines }) {
        WriteFileBytes(dir.File("lines.txt"), text);
        FileError error;
        // Eleven lines against room for ten: the result is empty and the error names both the
        // reason and the file.
        EXPECT_FALSE(ReadImportFile(dir.File("lines.txt"), 10, &error));
        EXPECT_EQ(error.problem, FileProblem::TooManyPages);
        EXPECT_EQ(error.path, dir.File("lines.txt"));
        // Exactly as many lines as there is room for are accepted, so the limit itself is still
        // allowed.
        const auto read = ReadImportFile(dir.File("lines.txt"), 11, &error);
        // Stops the test here, because the result is dereferenced next.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->lines.size(), 11u);
    }
}

} // namespace
} // namespace lumtrax
