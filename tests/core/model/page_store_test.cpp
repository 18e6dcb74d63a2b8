/*
 * Checks the packed page texts of PageStore and the digits given by PageNumberText. Pages are
 * built from seeds with Made(), put into a store by appending, in-place writing or moving from
 * another store, and read back with Contents() for comparison with plain records. The page number
 * is not part of a stored page: it is supplied when a view is made, so the comparisons leave it
 * out. Old texts stay behind when pages are rewritten, and CompactIfWasteful() is what takes their
 * space back.
 */
#include "core/model/page_number_text.h"
#include "core/model/page_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace lumtrax {
namespace {

// Eight texts of a page made from a seed; long ones need two and three length bytes.
PageRecord Made(size_t seed, bool long_ = false)
{
    // The lengths lie on both sides of 127/128, and for long pages of 16383/16384 too, where a
    // length written seven bits to a byte grows by one byte. Empty texts are among them.
    static const size_t shortLengths[] = { 0, 1, 5, 127, 128, 200 };
    static const size_t longLengths[] = { 0, 1, 127, 128, 300, 16383, 16384, 70000 };
    PageRecord page;
    // Starts at 1, since text 0 is the page number, which the store does not keep. Length and
    // letter both depend on seed + i, so neighbouring columns differ and a mix-up between them
    // shows.
    for (size_t i = 1; i < page.text.size(); ++i) {
        const size_t length = long_ ? longLengths[(seed + i) % std::size(longLengths)]
                                    : shortLengths[(seed + i) % std::size(shortLengths)];
        std::string text(length, static_cast<char>('a' + (seed + i) % 26));
        if (length > 2)
            text[length / 2] = '\0'; // zero bytes are text like any other
        page.text[i] = text;
    }
    return page;
}

std::vector<PageRecord> Contents(const PageStore& store)
{
    std::vector<PageRecord> pages;
    for (size_t i = 0; i < store.size(); ++i) {
        PageRecord page = store.View(i, i + 1).Record();
        // The view fills in the number it was given, while the pages from Made() have none, so it
        // is cleared before comparing.
        page[PageColumn::Number].clear();
        pages.push_back(std::move(page));
    }
    return pages;
}

TEST(PageStore, KeepsEveryTextWhateverItsLengthAndContent)
{
    PageStore store;
    std::vector<PageRecord> expected;
    for (size_t i = 0; i < 40; ++i) {
        expected.push_back(Made(i, true));
        store.Append(expected.back());
    }
    EXPECT_EQ(Contents(store), expected);
    for (size_t i = 0; i < store.size(); ++i)
        for (PageColumn column : kPageTextColumns)
            ASSERT_EQ(store.Text(i, column), expected[i][column]) << i;
    // The number is simply the second argument of View(), turned into text.
    EXPECT_EQ(store.View(7, 8)[PageColumn::Number], "8");
}

// Records written in place behind pages already there, with each page's room asked for anew
// (the buffer moves as it grows) and more room asked than used: every page reads back, also
// with a page appended afterwards and after rewriting and taking the space back.
TEST(PageStore, RecordsWrittenInPlaceReadBack)
{
    PageStore store;
    std::vector<PageRecord> expected;
    for (size_t i = 0; i < 3; ++i) {
        expected.push_back(Made(i));
        store.Append(expected.back());
    }
    {
        // The writer has a scope of its own, so it is gone before the store is appended to
        // directly again.
        PageStore::RecordWriter writer(store);
        for (size_t i = 0; i < 3000; ++i) {
            expected.push_back(Made(i, i % 100 == 7));
            size_t bytes = 0;
            // Three bytes for each length are enough for the longest text here, 70000 bytes, so
            // this is an upper bound and not the exact size.
            for (std::string_view text : PageStore::TextsOf(expected.back()))
                bytes += 3 + text.size();
            // The pointer is good only until the next call of Room(), which may move the buffer.
            // The texts are written one behind the other, each after its length.
            char* out = writer.Room(bytes + 50);
            for (std::string_view text : PageStore::TextsOf(expected.back())) {
                out = PageStore::PutLength(out, text.size());
                out = std::copy(text.begin(), text.end(), out);
            }
            // EndPage() takes the position behind the last byte written, so the unused rest of the
            // room does not become part of the page.
            writer.EndPage(out);
        }
    }
    expected.push_back(Made(11));
    store.Append(expected.back());
    EXPECT_EQ(Contents(store), expected);
    for (size_t i = 0; i < store.size(); ++i)
        ASSERT_EQ(store.Marks(i), 0) << i;

    // The texts written in place are replaced one by one, so the other columns must survive both
    // the rewriting and the compaction.
    for (size_t i = 0; i < store.size(); ++i)
        store.SetText(i, PageColumn::Repeat, "9");
    store.CompactIfWasteful();
    for (PageRecord& page : expected)
        page[PageColumn::Repeat] = "9";
    EXPECT_EQ(Contents(store), expected);
}

// Rewrites, insertions, removals and swaps at random beside a plain vector of records, with
// texts taken from the store itself (which a rewrite may move) and enough rewriting that the
// space of old texts is taken back many times.
TEST(PageStore, FollowsAPlainListThroughRandomChanges)
{
    std::mt19937 random(11);
    PageStore store;
    std::vector<PageRecord> plain;
    std::vector<bool> marks;
    auto any = [&](size_t size) { return static_cast<size_t>(random() % size); };
    for (int step = 0; step < 2000; ++step) {
        const size_t size = plain.size();
        const int action = size == 0 ? 0 : static_cast<int>(random() % 6);
        if (action == 0) {
            const size_t at = any(size + 1);
            PageStore added;
            std::vector<PageRecord> pages;
            for (size_t i = 0, n = 1 + any(3); i < n; ++i) {
                pages.push_back(Made(random() % 50));
                added.Append(pages.back());
            }
            // The mark of the first added page must travel with it into the store; the other added
            // pages arrive unmarked.
            added.SetMark(0, PageStore::kSelectedMark, true);
            store.InsertFrom(at, std::move(added));
            // InsertFrom() takes over the pages of `added`, which has to be empty afterwards.
            EXPECT_TRUE(added.empty());
            plain.insert(
                plain.begin() + static_cast<std::ptrdiff_t>(at), pages.begin(), pages.end());
            marks.insert(marks.begin() + static_cast<std::ptrdiff_t>(at), pages.size(), false);
            marks[at] = true;
        } else if (action == 1) {
            // A text of another page (or its own) put into a page.
            const size_t from = any(size);
            const size_t to = any(size);
            const PageColumn column = kPageTextColumns[any(8)];
            // The view passed in points into the very store being changed, so SetText() must cope
            // with its source moving. `from` and `to` may be the same page.
            store.SetText(to, column, store.Text(from, column));
            plain[to][column] = std::string(plain[from][column]);
        } else if (action == 2) {
            const size_t at = any(size);
            const PageRecord page = Made(random() % 50);
            store.SetTexts(at, PageStore::TextsOf(page));
            plain[at] = page;
        } else if (action == 3) {
            const size_t a = any(size);
            const size_t b = any(size);
            // Only the texts change places. The marks belong to the rows, so `marks` is
            // deliberately not swapped.
            store.SwapTexts(a, b);
            std::swap(plain[a], plain[b]);
        } else if (action == 4 && random() % 3 == 0) {
            std::vector<size_t> rows;
            for (size_t row = 0; row < size; ++row)
                if (random() % 4 == 0)
                    rows.push_back(row);
            store.Erase(rows);
            // The rows are positions before the erasure, hence the plain lists are cut from the
            // back.
            for (size_t i = rows.size(); i-- > 0;) {
                plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(rows[i]));
                marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(rows[i]));
            }
        } else {
            // Reached by action 5, and by action 4 in the two of three draws that do not erase.
            const size_t at = any(size);
            store.SetMark(at, PageStore::kSelectedMark, !marks[at]);
            marks[at] = !marks[at];
        }
        // Asked after every step, so compaction can come after any kind of change, and texts and
        // marks must both outlast it.
        store.CompactIfWasteful();
        ASSERT_EQ(store.size(), plain.size()) << "step " << step;
        ASSERT_EQ(Contents(store), plain) << "step " << step;
        for (size_t i = 0; i < marks.size(); ++i)
            ASSERT_EQ(store.HasMark(i, PageStore::kSelectedMark), marks[i]) << "step " << step;
    }
}

TEST(PageStore, ScatteredPagesGoInWhereTheyAreAsked)
{
    PageStore store;
    for (const char* content : { "a", "b", "c" }) {
        PageRecord page;
        page[PageColumn::Content] = content;
        store.Append(page);
    }
    store.SetMark(1, PageStore::kSelectedMark, true);
    PageStore added;
    for (const char* content : { "x", "y", "z", "w" }) {
        PageRecord page;
        page[PageColumn::Content] = content;
        added.Append(page);
    }
    // The positions are those in the finished list, one for each added page and ascending: 0, 2, 3
    // and 6 leave 1, 4 and 5 to a, b and c.
    store.InsertFrom({ 0, 2, 3, 6 }, std::move(added));
    std::string contents;
    for (size_t i = 0; i < store.size(); ++i)
        contents += store.Text(i, PageColumn::Content);
    EXPECT_EQ(contents, "xayzbcw");
    EXPECT_EQ(store.CountMarked(PageStore::kSelectedMark), 1u);
    EXPECT_TRUE(store.HasMark(4, PageStore::kSelectedMark)) << "the mark moves with b";
}

// Rewriting every page again and again must not keep the old texts: the store stays within a
// small multiple of what its pages hold.
TEST(PageStore, RewritingEveryPageKeepsTheStoreSmall)
{
    PageStore store;
    const PageRecord page = Made(3);
    // Adds up what the pages really need, with three bytes allowed for each length.
    size_t live = 0;
    for (size_t i = 0; i < 200; ++i) {
        store.Append(page);
        for (std::string_view text : PageStore::TextsOf(page))
            live += text.size() + 3;
    }
    for (int round = 0; round < 30; ++round) {
        // Each page takes its neighbour's content, the last one that of the first. All contents
        // are equal, so the live size stays the same through all rounds.
        for (size_t i = 0; i < store.size(); ++i)
            store.SetText(
                i, PageColumn::Content, store.Text((i + 1) % store.size(), PageColumn::Content));
        store.CompactIfWasteful();
    }
    // A page of Made(3) comes to 813 bytes, so `live` is 162600 and the limit 781472. Keeping
    // every replaced content of 128 bytes would add 30 * 200 * 128 = 768000 bytes and go over it.
    EXPECT_LT(store.MemoryBytes(), 4 * live + (1u << 17));
    EXPECT_EQ(store.Text(5, PageColumn::Font), page[PageColumn::Font]);
}

TEST(PageNumberText, GivesEachNumberItsDigitsForGood)
{
    // The numbers lie around the places where a digit is added, with the following number asked
    // for as well.
    for (size_t number : { 1u, 9u, 10u, 99u, 9999u, 10000u, 10001u, 99999u, 100000u, 999999u,
             1000000u, 1000001u, 99999999u, 100000000u, 4000000000u }) {
        // The view is kept while another number is made, so the digits must not sit in a buffer
        // that the next call writes over.
        const std::string_view text = PageNumberText(number);
        EXPECT_EQ(text, std::to_string(number));
        EXPECT_EQ(PageNumberText(number + 1), std::to_string(number + 1));
        EXPECT_EQ(text, std::to_string(number)) << "a later number leaves it alone";
    }
}

} // namespace
} // namespace lumtrax
