// The format commands' selection loop and texts, the dialogs' texts, the enabling rules and
// the decision on an in-place edit.

#include "core/document/format_commands.h"
#include "core/model/gbk.h"

#include "core/model/fake_font_measurer.h"
#include "support/recording_prompts.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

// Takes plain integers and wraps them as Millimetres, so the cases can give mode, length and
// margin as bare numbers.
LengthSpec Spec(LengthMode mode, int length, int margin)
{
    return { mode, Millimetres(length), Millimetres(margin) };
}

using test::RecordingPrompts;
using Kind = RecordingPrompts::Kind;

// Concatenates whole copies of the text; a count of zero or less gives an empty string. The cases
// build contents of a known width with it: in the default font each "A" counts 30 units, and 40
// are added once per line.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Holds what a format command needs: the editor state, the context for the fit test and prompts
// that are logged instead of shown. GoogleTest builds a new fixture for each test, so changes to
// the state don't leak from one test into the next.
class FormatCommands : public testing::Test
{
public:
    // Pages with the given contents (UTF-8), defaults otherwise; the rows in `selected` are
    // selected.
    void SetPages(const std::vector<std::string>& contents, const std::vector<size_t>& selected)
    {
        // Rows go in at index i, counted from 0, so pages already on the list would be pushed down
        // behind the new ones. Call this on an empty list, or reset the state first. The contents
        // aren't tested for fit here, which lets a test start with a page that is already too
        // long.
        for (size_t i = 0; i < contents.size(); ++i) {
            PageRecord page = DefaultPage(static_cast<int>(i + 1));
            page[PageColumn::Content] = ToGbk(contents[i]);
            state.pages.InsertRow(i, page);
        }
        state.pages.SelectOnly(selected);
    }

    std::string Text(size_t row, PageColumn column) const
    {
        return GbkToUtf8(state.pages.text(row, column));
    }

    // The log of one refusal while the sound is on: a beep without text, then the warning, in that
    // order. With state.sound at 0 the beep is missing and this doesn't match.
    std::vector<RecordingPrompts::Entry> Refusal(const char* message) const
    {
        return { { Kind::Beep, {} }, { Kind::Warning, message } };
    }

    // Static, so that it can initialise the state member and also give a loop a new, empty state
    // at the same resolution.
    static EditorState ShownAt96Dpi()
    {
        EditorState shown;
        shown.dpiX = 96;
        shown.dpiY = 96;
        return shown;
    }

    // The order of these members matters: fit is made from state and measurer, and members are
    // initialised in the order of their declaration, so both must stand above it.
    EditorState state = ShownAt96Dpi();
    test::FakeFontMeasurer measurer;
    FitContext fit = FitContextOf(state, measurer);
    RecordingPrompts prompts;
};

TEST(FormatEnabling, SelectionAndPrintMode)
{
    constexpr PrintMode graphic = PrintMode::Graphic;
    constexpr PrintMode text = PrintMode::Text;
    EXPECT_FALSE(CanFormatSelection(0));
    EXPECT_TRUE(CanFormatSelection(3));
    // The two font commands exclude each other by print mode: the font dialog needs graphic mode,
    // the fixed fonts need text mode. Both also need at least one selected page.
    EXPECT_TRUE(CanChooseFont(1, graphic));
    EXPECT_FALSE(CanChooseFont(1, text));
    EXPECT_FALSE(CanChooseFont(0, graphic));
    EXPECT_TRUE(CanChooseFixedFont(2, text));
    EXPECT_FALSE(CanChooseFixedFont(2, graphic));
    EXPECT_FALSE(CanChooseFixedFont(0, text));
}

TEST_F(FormatCommands, FixedFontStopsAtThePageWithChineseAndKeepsEarlierRows)
{
    // Code 21 is a 2 mm font, which Chinese text can't take. Row 0 is written, row 1 is refused
    // and ends the loop, and row 2 keeps the default font although "B-02" would have passed.
    SetPages({ "A-01", "电缆", "B-02" }, { 0, 1, 2 });
    const CommandOutcome outcome = SetFixedFont(state, 21, fit, prompts);
    EXPECT_EQ(Text(0, PageColumn::Font), "0,Arial,5,b,2mm全");
    EXPECT_EQ(Text(1, PageColumn::Font), "0,Arial,8,b,3mm全");
    EXPECT_EQ(Text(2, PageColumn::Font), "0,Arial,8,b,3mm全");
    EXPECT_EQ(prompts.log, Refusal(k2mmWithWideCharMessage));
    EXPECT_TRUE(outcome.refused);
    // The preview isn't refreshed after a refused fixed font even though row 0 did change;
    // changedRows and the modified flag still report that row.
    EXPECT_FALSE(outcome.refreshPreview);
    EXPECT_EQ(outcome.changedRows, 1u);
    EXPECT_TRUE(state.modified);
}

// A command over many rows is one change of the list; the rows written before a refusal are
// on the list before its message shows.
TEST_F(FormatCommands, TheSelectedRowsChangeInOneNotificationBeforeTheRefusal)
{
    // Notes for each notification how many prompts had been logged by then. A count of 0 proves
    // that the list was changed before the beep and the warning came.
    struct Seen : PageListObserver
    {
        const RecordingPrompts* prompts = nullptr;
        std::vector<PageListChange> changes;
        size_t messagesBefore = 0;
        void PagesChanged(const PageListChange& change) override
        {
            changes.push_back(change);
            messagesBefore = prompts->log.size();
        }
    } seen;
    seen.prompts = &prompts;
    // Row 1 is left out of the selection and row 3 is the Chinese page that stops the command.
    // Rows 0 and 2 are therefore written, and as they aren't adjacent they arrive as two spans of
    // one row each.
    SetPages({ "A", "B", "C", "电缆", "D" }, { 0, 2, 3, 4 });
    // Added after SetPages, so that inserting and selecting the pages isn't recorded. It is
    // removed again before the ASSERT, which can leave the test early: the observer is a local and
    // is destroyed before the fixture's state.
    state.pages.AddObserver(seen);
    SetFixedFont(state, 20, fit, prompts);
    state.pages.RemoveObserver(seen);

    ASSERT_EQ(seen.changes.size(), 1u);
    EXPECT_EQ(seen.changes[0].kind, PageListChange::Kind::Update);
    EXPECT_EQ(seen.changes[0].rows, (std::vector<RowSpan> { { 0, 1 }, { 2, 1 } }));
    EXPECT_EQ(seen.changes[0].columns, PageColumns { PageColumn::Font });
    EXPECT_EQ(seen.messagesBefore, 0u);
    EXPECT_EQ(prompts.log, Refusal(k2mmWithWideCharMessage));
    EXPECT_EQ(Text(4, PageColumn::Font), "0,Arial,8,b,3mm全") << "behind the refusal";
}

TEST_F(FormatCommands, FixedFontsWriteTheirFixedForm)
{
    // Chinese content on purpose: the 3 mm and 6 mm fonts accept it, so the refusal belongs to the
    // 2 mm fonts alone.
    SetPages({ "电缆" }, { 0 });
    const struct
    {
        int code;
        const char* text;
    } cases[] = { { 30, "0,Impact,4,n,3mm半" }, { 31, "0,Arial,8,b,3mm全" },
        { 60, "0,Impact,8,n,6mm半" }, { 61, "0,Arial,16,b,6mm全" } };
    for (const auto& c : cases) {
        const CommandOutcome outcome = SetFixedFont(state, c.code, fit, prompts);
        EXPECT_TRUE(outcome.refreshPreview) << c.text;
        EXPECT_EQ(Text(0, PageColumn::Font), c.text);
    }
    EXPECT_TRUE(prompts.log.empty());
    // An unknown code changes no row, even with a page selected.
    EXPECT_EQ(SetFixedFont(state, 99, fit, prompts).changedRows, 0u);
}

TEST_F(FormatCommands, FixedFontRefusedByTheFitTest)
{
    // At 30 units per character the page fits in the default font, 30 × 30 + 40 = 940. Code 61
    // doubles the character width to 60, which gives 1840.
    SetPages({ Repeat("A", 30) }, { 0 });
    SetFixedFont(state, 61, fit, prompts); // 30 × 60 + 40 > 1500
    EXPECT_EQ(Text(0, PageColumn::Font), "0,Arial,8,b,3mm全");
    EXPECT_EQ(prompts.log, Refusal(kFontRefusedMessage));
    EXPECT_FALSE(state.modified);
}

TEST_F(FormatCommands, NamedFormatsWriteTheirNamesToTheSelectedRows)
{
    const struct
    {
        const char* what;
        // The lambdas capture nothing and get the fixture as an argument, so the table can be
        // built before the loop resets the state they work on.
        std::function<CommandOutcome(FormatCommands&)> run;
        PageColumn column;
        const char* text;
        // Expected value of repaintList. Of these four commands only the spacing leaves the list
        // without a repaint.
        bool repaint;
    } cases[] = {
        { "spacing",
            [](FormatCommands& t) { return SetSpacing(t.state, Spacing::Wide, t.fit, t.prompts); },
            PageColumn::Spacing, "宽", false },
        { "direction",
            [](FormatCommands& t) {
                return SetDirection(t.state, Direction::Vertical, t.fit, t.prompts);
            },
            PageColumn::Direction, "垂直/垂直", true },
        { "two lines", [](FormatCommands& t) { return SetLineCount(t.state, 2, t.fit, t.prompts); },
            PageColumn::Lines, "2", true },
        { "border",
            [](FormatCommands& t) {
                return SetBorder(t.state, Border::RightPointed, t.fit, t.prompts);
            },
            PageColumn::Border, "右尖框", true },
    };
    for (const auto& c : cases) {
        // Without the reset, SetPages would insert in front of the previous case's pages, and the
        // modified flag would already be set. The resolution stays at 96 dpi, the one fit was made
        // for.
        state = ShownAt96Dpi();
        prompts.log.clear();
        SetPages({ "A", "", "B" }, { 0, 2 });
        const CommandOutcome outcome = c.run(*this);
        EXPECT_EQ(Text(0, c.column), c.text) << c.what;
        // The empty page between the two selected ones is not selected and must keep the column's
        // default.
        EXPECT_EQ(Text(1, c.column), GbkToUtf8(DefaultPage()[c.column])) << c.what;
        EXPECT_EQ(Text(2, c.column), c.text) << c.what;
        EXPECT_EQ(outcome.changedRows, 2u) << c.what;
        EXPECT_TRUE(outcome.refreshPreview) << c.what;
        EXPECT_EQ(outcome.repaintList, c.repaint) << c.what;
        EXPECT_TRUE(state.modified) << c.what;
        EXPECT_TRUE(prompts.log.empty()) << c.what;
    }
}

TEST_F(FormatCommands, TurningALongLineIsRefusedAtThatRow)
{
    // Turned, "AB" still fits but ten characters don't. The loop stops there, so "CD" stays
    // horizontal although it is as short as "AB".
    SetPages({ "AB", Repeat("A", 10), "CD" }, { 0, 1, 2 });
    const CommandOutcome outcome = SetDirection(state, Direction::Turned, fit, prompts);
    EXPECT_EQ(Text(0, PageColumn::Direction), "垂直/水平");
    EXPECT_EQ(Text(1, PageColumn::Direction), "水平/水平");
    EXPECT_EQ(Text(2, PageColumn::Direction), "水平/水平");
    EXPECT_EQ(prompts.log, Refusal(kFormatRefusedMessage));
    EXPECT_FALSE(outcome.refreshPreview);
    EXPECT_FALSE(outcome.repaintList);
}

TEST_F(FormatCommands, NoBeepWithTheSoundOff)
{
    // 48 characters take 48 × 30 + 40 = 1480 of the 1500 units. The page fits as it is, but the 20
    // units left aren't enough for the border, so the command is refused.
    SetPages({ Repeat("A", 48) }, { 0 });
    state.sound = 0;
    SetBorder(state, Border::Rectangle, fit, prompts);
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> { { Kind::Warning, kFormatRefusedMessage } }));
}

TEST(ChosenFont, DescriptorFromTheDialogsFont)
{
    // The points are the height without its sign × 72 / dpi: 16 × 72 / 96 = 12, and 11 × 72 / 86 =
    // 9.2, written as 9. Four flags follow, b, i, u and d, each replaced by n when it is off. A
    // weight of 800 gives n just as 600 does.
    const struct
    {
        ChosenFont font;
        int dpiY;
        const char* text;
    } cases[] = {
        { { 134, ToGbk("宋体"), -16, 400 }, 96, "134,宋体,12,n,n,n,n" },
        { { 134, ToGbk("宋体"), -16, 700, true, true, true }, 96, "134,宋体,12,b,i,u,d" },
        { { 0, "Arial", -10, 600 }, 86, "0,Arial,8,n,n,n,n" }, // only 700 is bold; 8.37 points
        { { 0, "Arial", -11, 800 }, 86, "0,Arial,9,n,n,n,n" },
        { { 0, "Arial", 24, 700, false, true }, 96, "0,Arial,18,b,n,u,n" }, // sign dropped
    };
    for (const auto& c : cases)
        EXPECT_EQ(GbkToUtf8(ChosenFontDescriptor(c.font, c.dpiY)), c.text);
}

TEST_F(FormatCommands, FontDialogOpensOnTheOneSelectedPage)
{
    SetPages({ "A", "B" }, { 1 });
    state.dpiY = 96;
    state.pages.SetText(1, PageColumn::Font, ToGbk("134,宋体,12,b,n,u,n"));
    // The way back from descriptor to dialog: 12 points × 96 / 72 = 16, passed as a negative
    // height, and b becomes the weight 700.
    EXPECT_EQ(
        FontDialogPreset(state), (ChosenFont { 134, ToGbk("宋体"), -16, 700, false, true, false }));
    state.pages.SelectOnly({ 0, 1 });
    // With two pages selected there is no preset at all; the length and repeat dialogs take the
    // first selected page instead.
    EXPECT_FALSE(FontDialogPreset(state));
}

TEST_F(FormatCommands, ChosenFontIsTestedAndThePreviewFollowsTheDialog)
{
    SetPages({ "A", Repeat("A", 80), "B" }, { 0, 1, 2 });
    // 12 points, W1 21: 80 × 21 + 40 > 1500.
    const ChosenFont font { 134, ToGbk("宋体"), -16, 400 };
    const CommandOutcome refused = SetChosenFont(state, font, fit, prompts);
    EXPECT_EQ(Text(0, PageColumn::Font), "134,宋体,12,n,n,n,n");
    EXPECT_EQ(Text(1, PageColumn::Font), "0,Arial,8,b,3mm全");
    EXPECT_EQ(prompts.log, Refusal(kFontRefusedMessage));
    // Unlike a fixed font, a font from the dialog refreshes the preview even when a page refuses
    // it.
    EXPECT_TRUE(refused.refreshPreview);

    // The first command has set the flag by writing row 0. It is cleared so that the next check
    // shows that the cancelled dialog, passed as nullopt, leaves it alone.
    state.modified = false;
    const CommandOutcome cancelled = SetChosenFont(state, std::nullopt, fit, prompts);
    EXPECT_TRUE(cancelled.refreshPreview);
    EXPECT_EQ(cancelled.changedRows, 0u);
    EXPECT_FALSE(state.modified);
}

// OK on the untouched dialog gave the one page its own font back in the TrueType form,
// turning "0,Arial,8,b,3mm全" into "0,Arial,8,b,n,n,n".
TEST_F(FormatCommands, TheOnePagesOwnFontGivenBackChangesNothing)
{
    SetPages({ "A", "B" }, { 1 });
    state.dpiY = 96;
    state.modified = false;
    // The last two fonts would come out of the descriptor with the same text. The first wouldn't,
    // because the dialog's values can't carry "3mm全", so it shows that an unchanged choice must be
    // recognised before a text is written.
    for (const char* font : { "0,Arial,8,b,3mm全", "0,Arial,8,n,n,n,n", "134,宋体,12,b,n,u,n" }) {
        state.pages.SetText(1, PageColumn::Font, ToGbk(font));
        state.modified = false;
        const CommandOutcome outcome = SetChosenFont(state, FontDialogPreset(state), fit, prompts);
        EXPECT_EQ(Text(1, PageColumn::Font), font);
        EXPECT_EQ(outcome.changedRows, 0u) << font;
        EXPECT_FALSE(state.modified) << font;
        EXPECT_TRUE(outcome.refreshPreview);
    }
    // The page still has the loop's last font, 12 points, bold and underlined. Changing a single
    // value is enough for the choice to count as new and be written. The dereference relies on
    // exactly one page being selected.
    ChosenFont italic = *FontDialogPreset(state);
    italic.italic = true;
    SetChosenFont(state, italic, fit, prompts);
    EXPECT_EQ(Text(1, PageColumn::Font), "134,宋体,12,b,i,u,n");
    EXPECT_TRUE(state.modified);
}

TEST_F(FormatCommands, LengthDialogTexts)
{
    SetPages({ "A", "B" }, { 0, 1 });
    state.pages.SetText(0, PageColumn::Length, ToGbk("左齐,30,5"));
    state.pages.SetText(1, PageColumn::Length, ToGbk("居中,50"));
    // The two pages differ, and the preset comes from the first one; "居中,50" plays no part.
    const LengthSpec preset = LengthDialogPreset(state);
    EXPECT_EQ(preset, Spec(LengthMode::LeftAligned, 30, 5));
    // The mode decides which numbers reach the text: automatic drops both, centred drops the
    // margin, left-aligned keeps length and margin.
    EXPECT_EQ(GbkToUtf8(LengthDialogText(state, Spec(LengthMode::Automatic, 80, 3))), "自动");
    EXPECT_EQ(GbkToUtf8(LengthDialogText(state, Spec(LengthMode::Centred, 80, 3))), "居中,80");
    EXPECT_EQ(
        GbkToUtf8(LengthDialogText(state, Spec(LengthMode::LeftAligned, 80, 3))), "左齐,80,3");
    // A dialog closed without a choice yields the first selected page's text, not an empty one.
    EXPECT_EQ(GbkToUtf8(LengthDialogText(state, std::nullopt)), "左齐,30,5");
}

TEST_F(FormatCommands, ClosingTheLengthDialogGivesEveryPageTheFirstPagesLength)
{
    SetPages({ "A", "B" }, { 0, 1 });
    state.pages.SetText(0, PageColumn::Length, ToGbk("左齐,30,5"));
    // nullopt isn't a no-op here: row 1 loses its automatic length to row 0's, which is why the
    // list counts as modified.
    const CommandOutcome outcome = SetLength(state, std::nullopt, fit, prompts);
    EXPECT_EQ(Text(1, PageColumn::Length), "左齐,30,5");
    EXPECT_TRUE(outcome.refreshPreview);
    EXPECT_TRUE(state.modified);
}

TEST_F(FormatCommands, LengthRefusedByTheFitTest)
{
    SetPages({ "AB", Repeat("A", 10) }, { 0, 1 });
    // 10 mm count as 100 units. "AB" needs exactly 100 and is accepted, so the limit is inclusive;
    // ten characters need 340 and are refused. The margin of 2 isn't stored, as the mode is
    // centred.
    SetLength(
        state, Spec(LengthMode::Centred, 10, 2), fit, prompts); // 100 ≥ 2 × 30 + 40, < 10 × 30 + 40
    EXPECT_EQ(Text(0, PageColumn::Length), "居中,10");
    EXPECT_EQ(Text(1, PageColumn::Length), "自动");
    EXPECT_EQ(prompts.log, Refusal(kLengthRefusedMessage));
}

TEST_F(FormatCommands, RepeatCountIsStoredForEveryPageWithoutFitTest)
{
    // 60 characters need 60 × 30 + 40 = 1840 units, more than 1500, so a fit test would refuse row
    // 0. SetRepeatCount takes neither a fit context nor prompts and stores the count regardless.
    SetPages({ Repeat("A", 60), "B", "C" }, { 0, 1 });
    state.pages.SetText(0, PageColumn::Repeat, "250");
    EXPECT_EQ(RepeatDialogPreset(state), 1); // outside 1 to 100
    const CommandOutcome chosen = SetRepeatCount(state, 7);
    EXPECT_EQ(Text(0, PageColumn::Repeat), "7");
    EXPECT_EQ(Text(1, PageColumn::Repeat), "7");
    EXPECT_EQ(Text(2, PageColumn::Repeat), "1");
    EXPECT_FALSE(chosen.refreshPreview);
    EXPECT_TRUE(state.modified);

    state.pages.SetText(0, PageColumn::Repeat, "12");
    EXPECT_EQ(RepeatDialogPreset(state), 12);
    // As with the length, closing the dialog writes the first selected page's count to every
    // selected page: row 1 goes from 7 to 12.
    SetRepeatCount(state, std::nullopt);
    EXPECT_EQ(Text(1, PageColumn::Repeat), "12");
    EXPECT_TRUE(prompts.log.empty());
}

// One in-place edit and its expected result. The edited text goes into the given column, and
// previous is what a restored cell returns to. The modified field is also the expected
// refreshPreview.
struct EditCase
{
    const char* what;
    const char* font; // UTF-8
    const char* lines;
    PageColumn column;
    std::string previous; // UTF-8
    std::string edited;
    EditAction action;
    std::string stored;
    const char* message; // nullptr: none
    bool modified;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Without it a failing case would be printed as raw bytes instead of by its description.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.what;
}

class CellEdit : public testing::TestWithParam<EditCase>
{
};

TEST_P(CellEdit, DecidesAndStores)
{
    const EditCase& c = GetParam();
    EditorState state;
    PageRecord page = DefaultPage();
    page[PageColumn::Font] = ToGbk(c.font);
    page[PageColumn::Lines] = c.lines;
    // A direction or line count needs a content to be tested against. Ten characters fit
    // horizontally but not turned, which the direction case relies on.
    if (c.column != PageColumn::Content)
        page[PageColumn::Content] = ToGbk(Repeat("A", 10));
    // Must come after the font and line columns are filled: in the line count case it replaces the
    // "1" written above with the edited "2".
    page[c.column] = ToGbk(c.edited); // the editor has stored the new text
    state.pages.InsertRow(0, page);
    state.pages.SelectOnly({ 0 });
    state.editedCell = { ToGbk(c.previous), ToGbk(c.edited) };
    test::FakeFontMeasurer measurer;
    RecordingPrompts prompts;

    const EditOutcome outcome = HandleCellEdit(state, 0, c.column, { measurer, 96, 96 }, prompts);
    EXPECT_EQ(outcome.action, c.action);
    EXPECT_EQ(GbkToUtf8(state.pages.text(0, c.column)), c.stored);
    // Texts() leaves out the beep, which is logged here because the sound is on by default, so
    // only the message is compared.
    EXPECT_EQ(prompts.Texts(),
        c.message ? std::vector<std::string> { c.message } : std::vector<std::string> {});
    EXPECT_EQ(state.modified, c.modified);
    EXPECT_EQ(outcome.refreshPreview, c.modified);
}

// The cut lengths follow from the 1500 units. At 30 per character 48 fit (1480) and 49 don't
// (1510); at 60 per character 24 fit (1480) and 25 don't (1540). In the last case only the first
// line is cut, and "\\nB" stays. A content that is merely too high keeps its text but still
// reports Shortened with the message. A cut that ends at the previous text shows the message too,
// yet leaves the list unmodified.
INSTANTIATE_TEST_SUITE_P(EditHandler, CellEdit,
    testing::Values(EditCase { "a content that fits", "0,Arial,8,b,3mm全", "1", PageColumn::Content,
                        "", "A-01", EditAction::Accepted, "A-01", nullptr, true },
        EditCase { "Chinese under 2 mm half width", "0,Impact,3,n,2mm半", "1", PageColumn::Content,
            "A", "A电", EditAction::Restored, "A", kWideCharUnder2mmMessage, false },
        EditCase { "Chinese under 2 mm full width", "0,Arial,5,b,2mm全", "1", PageColumn::Content,
            "", "电缆", EditAction::Restored, "", kWideCharUnder2mmMessage, false },
        EditCase { "60 characters are cut to 48", "0,Arial,8,b,3mm全", "1", PageColumn::Content,
            "X", Repeat("A", 60), EditAction::Shortened, Repeat("A", 48), kContentCutMessage,
            true },
        EditCase { "a cut back to the previous text changes nothing", "0,Arial,8,b,3mm全", "1",
            PageColumn::Content, Repeat("A", 48), Repeat("A", 60), EditAction::Shortened,
            Repeat("A", 48), kContentCutMessage, false },
        EditCase { "a direction that does not fit", "0,Arial,8,b,3mm全", "1", PageColumn::Direction,
            "水平/水平", "垂直/水平", EditAction::Restored, "水平/水平", kFormatRefusedMessage,
            false },
        EditCase { "a line count that fits", "0,Arial,8,b,3mm全", "1", PageColumn::Lines, "1", "2",
            EditAction::Accepted, "2", nullptr, true },
        EditCase { "a content too high for the band is kept as typed", "0,Arial,16,b,6mm全", "2",
            PageColumn::Content, "", "A\\nB", EditAction::Shortened, "A\\nB", kContentCutMessage,
            true },
        EditCase { "a long content is cut for its length first", "0,Arial,16,b,6mm全", "2",
            PageColumn::Content, "A", Repeat("A", 30) + "\\nB", EditAction::Shortened,
            Repeat("A", 24) + "\\nB", kContentCutMessage, true }));

TEST_F(FormatCommands, EditHandlerBeepsOnlyWithTheSoundOnAndIgnoresGoneRows)
{
    SetPages({ Repeat("A", 60) }, { 0 });
    state.editedCell = { "", ToGbk(Repeat("A", 60)) };
    HandleCellEdit(state, 0, PageColumn::Content, fit, prompts);
    EXPECT_EQ(prompts.log, Refusal(kContentCutMessage));

    prompts.log.clear();
    state.sound = 0;
    // The row was already cut to 48 characters by the first call and would fit now. The message
    // expected below therefore depends on the new text in editedCell, not on the text in the list.
    state.editedCell = { ToGbk("A"), ToGbk(Repeat("A", 60)) };
    HandleCellEdit(state, 0, PageColumn::Content, fit, prompts);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string> { kContentCutMessage });
    EXPECT_EQ(prompts.log.size(), 1u);

    // Only row 0 exists. An edit reported for a row that is no longer on the list is ignored
    // instead of being looked up.
    EXPECT_EQ(
        HandleCellEdit(state, 5, PageColumn::Content, fit, prompts).action, EditAction::Ignored);
}

} // namespace
} // namespace lumtrax
