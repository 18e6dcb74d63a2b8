/*
 * Checks how selected pages become a block of bytes for the clipboard and how such a block is
 * pasted back. Both directions work on the current selection, so a typical test fills the
 * document, selects and copies the source rows, then selects the target rows and pastes. Pasting
 * writes over the selected rows first and asks before it inserts pages left over; the recorded
 * prompts show whether it asked. A block is CR LF, a two-byte length with the high byte first, the
 * fields, each ended by CR LF, and a zero byte.
 */
#include "core/document/clipboard_block.h"

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using Texts = std::vector<std::string>;

// gtest builds a new fixture for each test, but not for each pass of a loop inside one; such loops
// assign a new EditorState and clear the prompt log themselves.
class ClipboardBlock : public testing::Test
{
protected:
    EditorState state;
    RecordingPrompts prompts;

    // Rows "p0".."p{n-1}"; row i has the repeat count i + 1 and border code i % 6.
    void Fill(size_t count)
    {
        // Rows go in from index 0 and nothing is cleared first, so a second call on a filled
        // document would put its rows before the old ones.
        state.pages.SetUpColumns();
        for (size_t i = 0; i < count; ++i) {
            PageRecord page = DefaultPage(static_cast<int>(i + 1));
            page[PageColumn::Content] = "p" + std::to_string(i);
            page[PageColumn::Repeat] = std::to_string(i + 1);
            page[PageColumn::Border] = BorderName(static_cast<int>(i % 6));
            state.pages.InsertRow(i, page);
        }
    }

    std::string CopyRows(const std::vector<size_t>& rows)
    {
        // The copied rows stay selected afterwards. A test that wants to paste somewhere else has
        // to select its target rows after this call.
        state.pages.SelectOnly(rows);
        const auto block = BuildClipboardBlock(state.pages);
        EXPECT_TRUE(block.has_value());
        return block.value_or("");
    }

    Texts Column(PageColumn column) const
    {
        Texts texts;
        for (size_t row = 0; row < state.pages.size(); ++row)
            texts.push_back(std::string(state.pages.text(row, column)));
        return texts;
    }
};

TEST_F(ClipboardBlock, BlockLayout)
{
    Fill(2);
    state.pages.SetText(1, PageColumn::Content, ToGbk("标签"));
    const std::string block = CopyRows({ 1 });
    // The eight fields in block order, from the content to the repeat count; the page number is
    // not among them. Row 1 has border code 1 and repeat count 2. In GBK, with two bytes for each
    // Chinese character, the body is 58 bytes long.
    const std::string body = ToGbk("标签") + "\r\n" + ToGbk("0,Arial,8,b,3mm全") + "\r\n1\r\n"
        + ToGbk("水平/水平") + "\r\n" + ToGbk("方框") + "\r\n" + ToGbk("窄") + "\r\n"
        + ToGbk("自动") + "\r\n2\r\n";
    // The explicit length 3 keeps the zero byte, where a plain literal would end. That zero is the
    // high byte of the length and the body size the low one, here 0 and 58, which works only while
    // the body is shorter than 256 bytes.
    EXPECT_EQ(block,
        std::string("\r\n\0", 3) + static_cast<char>(body.size()) + body + std::string(1, '\0'));

    state.pages.ClearSelection();
    // Copying with nothing selected still gives a block, one with length 0 and no body, rather
    // than no value.
    EXPECT_EQ(BuildClipboardBlock(state.pages), std::string("\r\n\0\0\0", 5));
}

TEST_F(ClipboardBlock, PasteOverAsManySelectedPages)
{
    Fill(6);
    const std::string block = CopyRows({ 0, 1 });
    state.pages.SelectOnly({ 3, 5 });
    const PasteResult r = PasteClipboardBlock(state, block, prompts);
    EXPECT_EQ(r.rowsWritten, 2u);
    EXPECT_EQ(r.rowsInserted, 0u);
    EXPECT_TRUE(prompts.log.empty());
    // The block's pages go to the selected rows in order, gaps between them included: p0 to row 3
    // and p1 to row 5. Row 4 is left alone, and the numbers stay those of the rows.
    EXPECT_EQ(Column(PageColumn::Content), (Texts { "p0", "p1", "p2", "p0", "p4", "p1" }));
    EXPECT_EQ(Column(PageColumn::Repeat), (Texts { "1", "2", "3", "1", "5", "2" }));
    EXPECT_EQ(Column(PageColumn::Number), (Texts { "1", "2", "3", "4", "5", "6" }));
    EXPECT_EQ(state.pages.SelectedRows(), (std::vector<size_t> { 3, 5 }));
    EXPECT_TRUE(state.modified);
}

TEST_F(ClipboardBlock, MorePagesThanSelectedAsksToInsertThem)
{
    for (Answer answer : { Answer::Yes, Answer::No }) {
        state = EditorState();
        prompts.log.clear();
        Fill(5);
        const std::string block = CopyRows({ 0, 1, 2 });
        // Three pages for one selected row: p0 is written to row 3 whatever the answer is, and p1
        // and p2 are left over. After Yes they follow at rows 4 and 5, and the old p4 moves to row
        // 6 with number 7.
        state.pages.SelectOnly({ 3 });
        prompts.answers = { answer };
        const PasteResult r = PasteClipboardBlock(state, block, prompts);
        EXPECT_EQ(prompts.Texts(), Texts { kClipboardMoreQuestion });
        EXPECT_EQ(r.rowsWritten, 1u);
        if (answer == Answer::Yes) {
            EXPECT_EQ(r.rowsInserted, 2u);
            EXPECT_EQ(
                Column(PageColumn::Content), (Texts { "p0", "p1", "p2", "p0", "p1", "p2", "p4" }));
            EXPECT_EQ(Column(PageColumn::Repeat), (Texts { "1", "2", "3", "1", "2", "3", "5" }));
            EXPECT_EQ(Column(PageColumn::Number), (Texts { "1", "2", "3", "4", "5", "6", "7" }));
        } else {
            EXPECT_EQ(r.rowsInserted, 0u);
            EXPECT_EQ(Column(PageColumn::Content), (Texts { "p0", "p1", "p2", "p0", "p4" }));
        }
        EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 3 });
        EXPECT_TRUE(state.modified);
    }
}

// Two pages left over go in while the document has room for both, and are refused whole (the
// pasted row stays written) when it has room for one: a document beyond the limit could be
// saved but never opened again.
TEST_F(ClipboardBlock, PagesLeftOverThatWouldOverfillTheDocumentAreRefused)
{
    for (const size_t room : { size_t { 2 }, size_t { 1 } }) {
        SCOPED_TRACE(room);
        state = EditorState();
        prompts.log.clear();
        Fill(4);
        const std::string block = CopyRows({ 0, 1, 2 });
        PageStore more;
        const PageRecord minimal = DefaultPage();
        // Fills up with empty default pages until exactly `room` more pages fit. The two pages
        // left over then reach the limit exactly with room 2 and pass it by one with room 1.
        while (state.pages.size() + more.size() + room < kDocumentPageLimit)
            more.Append(minimal);
        state.pages.InsertRows(state.pages.size(), std::move(more));
        state.pages.SelectOnly({ 3 });
        prompts.answers = { Answer::Yes };

        const PasteResult r = PasteClipboardBlock(state, block, prompts);
        EXPECT_EQ(r.rowsWritten, 1u);
        EXPECT_EQ(state.pages.text(3, PageColumn::Content), "p0");
        EXPECT_TRUE(state.modified);
        if (room == 2) {
            EXPECT_EQ(r.rowsInserted, 2u);
            EXPECT_FALSE(r.tooManyPages);
            EXPECT_EQ(state.pages.size(), kDocumentPageLimit);
            EXPECT_EQ(state.pages.text(5, PageColumn::Content), "p2");
            EXPECT_EQ(prompts.Texts(), Texts { kClipboardMoreQuestion });
        } else {
            EXPECT_EQ(r.rowsInserted, 0u);
            EXPECT_TRUE(r.tooManyPages);
            EXPECT_EQ(state.pages.size(), kDocumentPageLimit - 1);
            // Row 4 is still one of the empty filler pages, so not even the one page that had room
            // was inserted.
            EXPECT_EQ(state.pages.text(4, PageColumn::Content), "");
            EXPECT_EQ(prompts.Texts(),
                (Texts { kClipboardMoreQuestion,
                    LocalizedFormat(kClipboardTooManyPagesMessage, { "1000000" }) }));
        }
    }
}

TEST_F(ClipboardBlock, FewerPagesThanSelectedFillOnlyTheFirst)
{
    Fill(5);
    const std::string block = CopyRows({ 4 });
    state.pages.SelectOnly({ 0, 1, 2 });
    const PasteResult r = PasteClipboardBlock(state, block, prompts);
    EXPECT_EQ(r.rowsWritten, 1u);
    EXPECT_TRUE(prompts.log.empty());
    // One copied page fills the first selected row only; it is not repeated over rows 1 and 2.
    EXPECT_EQ(Column(PageColumn::Content), (Texts { "p4", "p1", "p2", "p3", "p4" }));
}

TEST_F(ClipboardBlock, AnEmptyFieldEndsThePasteAtOnce)
{
    Fill(4);
    state.pages.SetText(0, PageColumn::Content, "");
    const std::string emptyContent = CopyRows({ 0, 1 });
    state.pages.SetText(1, PageColumn::Font, "");
    const std::string emptyFont = CopyRows({ 1, 2 });

    state.pages.SelectOnly({ 3 });
    // The content is the first field read, so an empty one stops the paste before anything is
    // written, and the second copied page is not reached either.
    PasteClipboardBlock(state, emptyContent, prompts);
    EXPECT_EQ(state.pages.text(3, PageColumn::Content), "p3");
    EXPECT_TRUE(prompts.log.empty());

    // The content of the page is written, the rest of the row stays.
    PasteClipboardBlock(state, emptyFont, prompts);
    EXPECT_EQ(state.pages.text(3, PageColumn::Content), "p1");
    EXPECT_EQ(state.pages.text(3, PageColumn::Font), ToGbk("0,Arial,8,b,3mm全"));
    EXPECT_EQ(state.pages.text(3, PageColumn::Repeat), "4");
    EXPECT_TRUE(state.modified);
}

TEST_F(ClipboardBlock, ForeignTextIsAFormatError)
{
    Fill(2);
    state.pages.SelectOnly({ 0 });
    const std::string real = CopyRows({ 1 });
    state.pages.SelectOnly({ 0 });
    // "He" read as a length is 0x4865, or 18533, with 9 bytes behind it. Cutting three bytes from
    // the real block takes the zero byte and the last CR LF, which leaves the body two bytes short
    // of its length.
    const std::string cases[] = {
        "Hello", "", "\r",
        "\r\nHello world", // the length word "He" promises far more than there is
        real.substr(0, real.size() - 3), // a block cut short
    };
    for (const std::string& text : cases) {
        prompts.log.clear();
        EXPECT_TRUE(PasteClipboardBlock(state, text, prompts).formatError);
        EXPECT_EQ(prompts.Texts(), Texts { kClipboardFormatErrorMessage });
        EXPECT_EQ(Column(PageColumn::Content), (Texts { "p0", "p1" }));
        EXPECT_FALSE(state.modified);
    }
    // Without its final zero byte the block is still whole.
    EXPECT_FALSE(PasteClipboardBlock(state, real.substr(0, real.size() - 1), prompts).formatError);
    EXPECT_EQ(Column(PageColumn::Content), (Texts { "p1", "p1" }));
}

TEST_F(ClipboardBlock, ReadingStaysWithinTheLengthWord)
{
    Fill(3);
    std::string block = CopyRows({ 1 });
    // The extra bytes go in before the final zero while the length word keeps its old value. Were
    // they read, "p9" would count as a second page and the question about inserting would appear
    // in the log.
    block.insert(block.size() - 1, "p9\r\nX\r\n"); // bytes behind the body are not read
    state.pages.SelectOnly({ 0 });
    const PasteResult r = PasteClipboardBlock(state, block, prompts);
    EXPECT_EQ(r.rowsInserted, 0u);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(Column(PageColumn::Content), (Texts { "p1", "p1", "p2" }));
}

TEST_F(ClipboardBlock, SelectionTooLargeForTheBlockIsRefused)
{
    Fill(2);
    // Two length bytes count up to 65,535. One page of 40,000 bytes fits, two together do not, and
    // the copy is refused as a whole instead of being cut short.
    state.pages.SetText(0, PageColumn::Content, std::string(40000, 'a'));
    state.pages.SetText(1, PageColumn::Content, std::string(40000, 'b'));
    state.pages.SelectOnly({ 0 });
    EXPECT_TRUE(CopySelectedPages(state.pages, prompts).has_value());
    state.pages.SelectOnly({ 0, 1 });
    EXPECT_FALSE(CopySelectedPages(state.pages, prompts).has_value());
    EXPECT_EQ(prompts.Texts(), Texts { kClipboardTooLargeMessage });
    EXPECT_EQ(state.pages.size(), 2u);
}

TEST_F(ClipboardBlock, CutDeletesTheSelectedPagesAndSelectsNone)
{
    Fill(5);
    state.pages.SelectOnly({ 1, 3 });
    // A cut is a copy followed by DeleteCutPages, which works on the selection that was copied.
    // The assertion stops the test before anything is deleted when the copy has failed.
    ASSERT_TRUE(CopySelectedPages(state.pages, prompts).has_value());
    DeleteCutPages(state);
    EXPECT_EQ(Column(PageColumn::Content), (Texts { "p0", "p2", "p4" }));
    EXPECT_EQ(Column(PageColumn::Number), (Texts { "1", "2", "3" }));
    EXPECT_EQ(state.pages.SelectedCount(), 0u);
    EXPECT_TRUE(state.modified);
}

// A CR inside a text (a label file can hold one) used to end its field: the rest of that page
// went into the wrong columns and the pages behind it were lost. Such texts travel whole now,
// and so do texts holding the byte that carries the CR.
TEST_F(ClipboardBlock, TextsHoldingACrTravelWhole)
{
    const LabelFileContents file
        = ParseLabelFile(test::ReadFileBytes(test::DataFile("documents/content_with_cr.lab")));
    ASSERT_EQ(file.pages.size(), 2u);
    ASSERT_EQ(file.pages[0][PageColumn::Content], "W1\rW2");
    Fill(4);
    for (size_t row = 0; row < 2; ++row) {
        PageRecord page = file.pages[row];
        page[PageColumn::Number] = std::to_string(row + 1);
        state.pages.SetPage(row, page);
    }
    // A text that already holds the carrying byte 0x10: before an r, where it looks like a carried
    // CR, twice in a row, before another letter, and together with a real CR at the end.
    state.pages.SetText(1, PageColumn::Length, "\x10r \x10\x10 \x10x\r");
    const std::string block = CopyRows({ 0, 1 });
    state.pages.SelectOnly({ 2, 3 });
    const PasteResult r = PasteClipboardBlock(state, block, prompts);
    EXPECT_EQ(r.rowsWritten, 2u);
    for (size_t row = 0; row < 2; ++row)
        for (PageColumn column : kPageTextColumns)
            EXPECT_EQ(state.pages.text(row + 2, column), state.pages.text(row, column))
                << row << " " << static_cast<int>(column);
    // The CR goes as the bytes 10 72; the field ends at the real CR LF.
    EXPECT_EQ(block.substr(4, 8), "W1\x10rW2\r\n");
}

} // namespace
} // namespace lumtrax
