// Undo and redo: the history driven by the page list's notifications and the header values
// gives every earlier document back byte for byte, names its steps, selects what a step
// changed, keeps the modified flag to the state last saved and stays inside its limits.

#include "core/document/edit_history.h"

#include "core/document/clipboard_block.h"
#include "core/document/format_commands.h"
#include "core/document/label_file.h"
#include "core/document/page_list_operations.h"
#include "core/document/page_series.h"
#include "core/document/table_import.h"
#include "core/document/text_import.h"
#include "core/model/gbk.h"

#include "core/model/fake_font_measurer.h"
#include "support/recording_prompts.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using Joining = EditHistory::Scope::Joining;

// Everything of the document that is kept: the label file's bytes, the columns state, the
// label height the header implies, and the numbers (which the file leaves out).
std::string Document(const EditorState& state)
{
    // Texts are joined into one string so that two documents can be compared at once and a
    // difference shows in the failure message. A right number adds nothing; only a wrong one
    // leaves a mark, so correctly numbered documents compare by their contents.
    std::string bytes = BuildLabelFile(state.pages, state.printSettings);
    bytes += state.pages.ColumnsSetUp() ? "|columns" : "|none";
    bytes += "|" + std::to_string(state.printSettings.diameterTenths);
    for (size_t i = 0; i < state.pages.size(); ++i)
        if (state.pages.text(i, PageColumn::Number) != std::to_string(i + 1))
            bytes += "|wrong number at " + std::to_string(i);
    return bytes;
}

PageRecord Page(const std::string& content)
{
    // The content is taken as it is, without conversion, so a caller with Chinese text has to pass
    // GBK bytes.
    PageRecord page = DefaultPage();
    page[PageColumn::Content] = content;
    return page;
}

class EditHistoryTest : public testing::Test
{
public:
    EditHistoryTest() { state.dpiX = state.dpiY = 96; }

    void AddPages(size_t count)
    {
        // The history is already attached to the state, so adding pages is recorded like any other
        // change. Tests that count steps call history.Clear() after it.
        std::vector<PageRecord> pages;
        for (size_t i = 0; i < count; ++i)
            pages.push_back(Page("P" + std::to_string(i)));
        state.pages.InsertRows(state.pages.size(), std::move(pages));
    }

    std::vector<std::string> Contents() const
    {
        std::vector<std::string> contents;
        for (size_t row = 0; row < state.pages.size(); ++row)
            contents.push_back(std::string(state.pages.text(row, PageColumn::Content)));
        return contents;
    }

    // Edits a cell as the grid does: its own step, stored and checked.
    void EditCell(size_t row, PageColumn column, const std::string& text)
    {
        // The scope opens before the text is stored, so that the store and whatever the check puts
        // back end in the same step. A refused edit then adds up to no change.
        EditHistory::Scope step(history, EditKind::EditCell, Joining::OwnStep);
        if (StoreCellEdit(state, row, column, text))
            HandleCellEdit(state, row, column, fit, prompts);
    }

    // The order of these members matters: fit and history are built from state, and members are
    // constructed from top to bottom and destroyed in reverse. The history therefore goes before
    // the state it refers to.
    EditorState state;
    test::FakeFontMeasurer measurer;
    FitContext fit = FitContextOf(state, measurer);
    RecordingPrompts prompts;
    EditHistory history { state };
};

// ---- the property: random commands of every kind, all undone, all redone ----

class RandomSession
{
public:
    // Keeps references to the caller's document and history, which must outlive the session. The
    // seed fixes the random numbers, so a failing session can be run again from the seed in its
    // trace.
    RandomSession(EditorState& state, EditHistory& history, unsigned seed)
        : state_(state)
        , history_(history)
        , random_(seed)
    { }

    // One user action of a random kind inside its step.
    void Act()
    {
        PageList& pages = state_.pages;
        // Selection and focus change only in some of the actions. The others run on what earlier
        // commands, deletions and pastes left selected, including nothing at all.
        if (!pages.empty() && Chance(2))
            pages.SelectOnly(SomeRows());
        if (!pages.empty() && Chance(3))
            pages.SetFocused(Below(pages.size()), true);
        const FitContext fit = FitContextOf(state_, measurer_);
        // Gives 0 to 25, one value for each case label. Cell edits and page insertions have two
        // labels each and so come twice as often as the rest. A new case needs the number here
        // raised as well, or it would not be reached.
        switch (Below(26)) {
        case 0:
        case 1:
            if (!pages.empty()) {
                const size_t row = Below(pages.size());
                // Columns 1 to 8; column 0 is left out of the random edits.
                const auto column = static_cast<PageColumn>(1 + Below(8));
                EditHistory::Scope step(history_, EditKind::EditCell, Joining::OwnStep);
                if (StoreCellEdit(state_, row, column, Text()))
                    HandleCellEdit(state_, row, column, fit, prompts_);
            }
            break;
        case 2: {
            EditHistory::Scope step(history_, EditKind::Spacing);
            SetSpacing(state_, static_cast<Spacing>(Below(kSpacingCount)), fit, prompts_);
            break;
        }
        case 3: {
            EditHistory::Scope step(history_, EditKind::Border);
            SetBorder(state_, static_cast<Border>(Below(kBorderCount)), fit, prompts_);
            break;
        }
        case 4: {
            EditHistory::Scope step(history_, EditKind::Direction);
            // Two commands inside one scope make one step, and undoing it has to take back the
            // direction and the line count together.
            SetDirection(state_, static_cast<Direction>(Below(kDirectionCount)), fit, prompts_);
            SetLineCount(state_, 1 + static_cast<int>(Below(2)), fit, prompts_);
            break;
        }
        case 5: {
            EditHistory::Scope step(history_, EditKind::Font);
            if (Chance(2)) {
                SetFixedFont(state_, FixedFont(static_cast<int>(Below(6))).code, fit, prompts_);
            } else {
                ChosenFont font;
                font.faceName = Chance(2) ? "Arial" : "SimSun";
                font.height = -static_cast<int>(8 + Below(20));
                font.weight = Chance(2) ? 700 : 400;
                SetChosenFont(state_, font, fit, prompts_);
            }
            break;
        }
        case 6: {
            EditHistory::Scope step(history_, EditKind::Length);
            SetLength(state_,
                LengthSpec { static_cast<LengthMode>(Below(3)),
                    Millimetres(8 + static_cast<int>(Below(140))),
                    Millimetres(2 + static_cast<int>(Below(4))) },
                fit, prompts_);
            EditHistory::Scope inner(history_, EditKind::Repeat); // joins the length step
            SetRepeatCount(state_, 1 + static_cast<int>(Below(100)));
            break;
        }
        case 7:
        case 8: {
            EditHistory::Scope step(history_, EditKind::InsertPage);
            InsertPage(state_);
            break;
        }
        case 9: {
            EditHistory::Scope step(history_, EditKind::DeletePages);
            DeleteSelectedPages(state_, prompts_);
            break;
        }
        case 10:
            // Only one time in four, on top of the one in 26 for this case: emptying the document
            // too often would leave the other commands little to work on.
            if (Chance(4)) {
                EditHistory::Scope step(history_, EditKind::DeleteAll);
                DeleteAllPages(state_, prompts_);
            }
            break;
        case 11: {
            if (pages.empty())
                break;
            pages.SelectOnly({ Below(pages.size()) });
            {
                EditHistory::Scope step(history_, EditKind::MovePage);
                // When the page cannot go up, it is moved down instead, so the first page of the
                // document makes a step too.
                if (!MovePageUp(state_))
                    MovePageDown(state_);
            }
            // Then the first and the last page dragged into the middle, a step of its own.
            if (pages.size() > 3) {
                // With more than three pages there are at least two rows between the first and the
                // last. The selection is set before the scope opens, and two separate blocks of
                // rows are gathered at one place.
                pages.SelectOnly({ 0, pages.size() - 1 });
                EditHistory::Scope step(history_, EditKind::MovePage);
                MoveSelectedPagesTo(state_, pages.size() / 2);
            }
            break;
        }
        case 12: {
            EditHistory::Scope step(history_, EditKind::Cut);
            // The block itself is not used. It is built only to follow the rule of a real cut,
            // which deletes nothing when the pages could not be copied.
            if (!pages.empty() && BuildClipboardBlock(pages))
                DeleteCutPages(state_);
            break;
        }
        case 13: {
            // Copy some pages, select others, paste (inserting what is left over).
            if (pages.empty())
                break;
            pages.SelectOnly(SomeRows());
            const std::optional<std::string> block = BuildClipboardBlock(pages);
            pages.SelectOnly(SomeRows());
            if (!block || pages.SelectedCount() == 0)
                break;
            // The answer is needed only when more pages were copied than are selected. It is
            // removed again after the paste, because an unused answer would otherwise be given to
            // a prompt of some later command.
            prompts_.answers.push_back(Chance(2) ? Answer::Yes : Answer::No);
            EditHistory::Scope step(history_, EditKind::Paste);
            PasteClipboardBlock(state_, *block, prompts_);
            prompts_.answers.clear();
            break;
        }
        case 14: {
            std::vector<std::string> contents;
            for (size_t i = 1 + Below(5); i > 0; --i)
                contents.push_back(Text());
            EditHistory::Scope step(history_, EditKind::Import);
            InsertImportedPages(pages, state_.modified, contents);
            break;
        }
        case 15: {
            std::vector<PageRecord> file;
            for (size_t i = 1 + Below(4); i > 0; --i)
                file.push_back(Page(Text()));
            const std::string bytes = BuildLabelFile(file, PrintSettings {});
            EditHistory::Scope step(history_, EditKind::Import);
            ReadLabelFileBytes(pages, state_.printSettings, state_.modified, bytes, true, prompts_);
            break;
        }
        case 16: {
            // Four lines of different kinds: quantity 2, quantity 1, an empty line, and a quantity
            // that is not a number. One import thus meets good and bad lines within a single step.
            const std::string table = Text() + ",2\n" + Text() + ",1\n\n" + Text() + ",x\n";
            TableImportOptions options;
            // Columns count from 1, so this is the part behind the comma.
            options.quantityColumn = 2;
            EditHistory::Scope step(history_, EditKind::ImportTable);
            ImportTable(state_, table, options, fit);
            break;
        }
        case 17: {
            EditHistory::Scope step(history_, EditKind::PrintSettings);
            // The values drawn may be those already set. The command then changes nothing and must
            // not leave a step.
            if (Chance(2))
                SetMaterialAndDiameter(state_.printSettings,
                    static_cast<int>(Below(kMaterialCount)), static_cast<int>(Below(6)));
            else
                state_.printSettings.printMode = Chance(2) ? PrintMode::Graphic : PrintMode::Text;
            break;
        }
        case 18:
            if (Chance(6)) {
                PageStore rows;
                // The count is drawn once and kept in n. With Below(4) in the condition, each pass
                // would draw a new limit. Zero rows are possible, so the document may also be
                // replaced by an empty one.
                for (size_t i = 0, n = Below(4); i < n; ++i)
                    rows.Append(Page(Text()));
                EditHistory::Scope step(history_, EditKind::Change);
                pages.ReplaceAll(std::move(rows));
            }
            break;
        case 19:
            // Outside any step: a step of its own all the same.
            if (!pages.empty())
                pages.SetText(Below(pages.size()), PageColumn::Spacing, Text());
            break;
        case 20: {
            // A command that ends an edit first: three steps.
            if (pages.empty())
                break;
            EditHistory::Scope step(history_, EditKind::InsertPage);
            // This insertion is recorded before the cell edit begins a step of its own, and the
            // edit closes it off. The second InsertPage then starts another step under the still
            // open outer scope.
            InsertPage(state_);
            EditCell(Below(pages.size()), PageColumn::Content, Text());
            InsertPage(state_);
            break;
        }
        // The commands that the length and direction steps above take in go alone as well.
        case 21: {
            EditHistory::Scope step(history_, EditKind::Lines);
            SetLineCount(state_, 1 + static_cast<int>(Below(2)), fit, prompts_);
            break;
        }
        case 22: {
            EditHistory::Scope step(history_, EditKind::Repeat);
            SetRepeatCount(state_, 1 + static_cast<int>(Below(100)));
            break;
        }
        case 23: {
            PageSeries series;
            series.line1.prefix = Text();
            // The start is 0 to 19 and the end lies 0 to 5 above it, so a series has one to six
            // numbers, for example 18 to 23.
            series.line1.start = static_cast<long long>(Below(20));
            series.end = series.line1.start + static_cast<long long>(Below(6));
            series.line1.digits = 1 + static_cast<int>(Below(3));
            if (Chance(3))
                series.line2 = SeriesLine { Text(), 7, -1, 2, Text() };
            EditHistory::Scope step(history_, EditKind::InsertSeries);
            InsertPageSeries(state_, series, fit);
            break;
        }
        case 24: {
            // Text lines pasted as new pages in the first selected page's format, a TAB
            // before the second line.
            const std::optional<size_t> first = pages.FirstSelected();
            // With nothing selected there is no page to take the format from, and the default page
            // stands in. The format is copied into a record before the import changes the page
            // list.
            const PageRecord format = first ? pages.page(*first).Record() : DefaultPage();
            const std::string lines = Text() + "\n" + Text() + "\t" + Text() + "\n";
            EditHistory::Scope step(history_, EditKind::PasteAsPages);
            ImportTable(state_, lines, PastedLinesOptions(format, Chance(2)), fit);
            break;
        }
        case 25: {
            // A file without a whole page: it is not opened, but its header values are taken.
            PrintSettings header;
            SetMaterialAndDiameter(
                header, static_cast<int>(Below(kMaterialCount)), static_cast<int>(Below(6)));
            header.printMode = Chance(2) ? PrintMode::Graphic : PrintMode::Text;
            const std::string file = BuildLabelFile(std::vector<PageRecord> {}, header);
            EditHistory::Scope step(history_, EditKind::Open);
            ReadLabelFileBytes(pages, state_.printSettings, state_.modified, file, false, prompts_);
            break;
        }
        }
    }

private:
    void EditCell(size_t row, PageColumn column, const std::string& text)
    {
        // Unlike the fixture's function of the same name, this one makes a new FitContext from the
        // current state for the check.
        EditHistory::Scope step(history_, EditKind::EditCell, Joining::OwnStep);
        if (StoreCellEdit(state_, row, column, text))
            HandleCellEdit(state_, row, column, FitContextOf(state_, measurer_), prompts_);
    }
    // n must not be 0, since the remainder would be undefined. That is why cases that pick a row
    // test for an empty document first.
    size_t Below(size_t n) { return static_cast<size_t>(random_() % n); }
    // True one time in n on average: Chance(2) for half of the calls, Chance(6) for a sixth.
    bool Chance(size_t n) { return Below(n) == 0; }
    std::vector<size_t> SomeRows()
    {
        // Takes about a third of the rows in rising order. The result may be empty, which tries
        // the commands with no selection as well.
        std::vector<size_t> rows;
        for (size_t row = 0; row < state_.pages.size(); ++row)
            if (Chance(3))
                rows.push_back(row);
        return rows;
    }
    // Short and long texts, some Chinese, some too long for a label.
    std::string Text()
    {
        static const char* const kPieces[]
            = { "A", "W1", "x-12", "标签", "3", "MMMMMMMMMMMM", "电缆" };
        std::string text;
        // Zero to five pieces, so an empty text is possible and the longest has 60 letters. The
        // pieces are written in UTF-8 and converted one by one, because page texts hold GBK.
        for (size_t i = Below(6); i > 0; --i)
            text += ToGbk(kPieces[Below(std::size(kPieces))]);
        return text;
    }

    EditorState& state_;
    EditHistory& history_;
    std::mt19937 random_;
    test::FakeFontMeasurer measurer_;
    RecordingPrompts prompts_;
};

TEST_F(EditHistoryTest, UndoAllGivesTheFirstDocumentAndRedoAllTheLastByteForByte)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        EditorState fresh;
        fresh.dpiX = fresh.dpiY = 96;
        // The history begins on an empty document, so undoing every step has to lead back to a
        // document without pages.
        EditHistory steps(fresh);
        RandomSession session(fresh, steps, seed);

        // What the document is after each step; a command that makes no step changes nothing.
        std::vector<std::string> documents { Document(fresh) };
        std::set<EditKind> kinds;
        for (int action = 0; action < 400; ++action) {
            session.Act();
            // No action undoes anything, so nothing may be waiting to be redone during this part
            // of the test.
            ASSERT_EQ(steps.RedoCount(), 0u);
            // documents[k] is the document after k steps, and an empty string marks a state that
            // was not seen. If one action takes the count from 5 to 8, entries 6 and 7 stay empty
            // and entry 8 is filled in below.
            while (documents.size() < steps.UndoCount() + 1)
                documents.push_back({}); // several steps at once: only the last is checked
            documents.resize(steps.UndoCount() + 1);
            if (documents.back().empty())
                documents.back() = Document(fresh);
            // This comparison matters when the action made no step: the last entry is then the
            // document from before the action, and any difference is a change the history missed.
            // For an entry filled just above it holds by itself.
            ASSERT_EQ(documents.back(), Document(fresh))
                << "a change without a step, action " << action;
        }
        // Guards against a session that mostly does nothing, which would pass the undo and redo
        // loops without testing much.
        ASSERT_GT(steps.UndoCount(), 250u);

        const size_t count = steps.UndoCount();
        for (size_t k = count; k > 0; --k) {
            // The kind has to be read before undoing; afterwards UndoKind speaks of the step
            // before.
            kinds.insert(*steps.UndoKind());
            ASSERT_TRUE(steps.Undo());
            // Undoing step k leads to the document after k - 1 steps. States passed inside an
            // action of several steps were not stored and are skipped.
            if (!documents[k - 1].empty()) {
                ASSERT_EQ(Document(fresh), documents[k - 1]) << "after undoing step " << k;
            }
        }
        EXPECT_FALSE(steps.CanUndo());
        // The set starts empty for every seed, so each single session has to produce all the
        // kinds. A new EditKind therefore needs a case in RandomSession::Act, or this fails.
        EXPECT_EQ(kinds.size(), static_cast<size_t>(kEditKindCount))
            << "steps of every kind were made";
        EXPECT_EQ(Document(fresh), documents.front());
        EXPECT_TRUE(fresh.pages.empty());

        for (size_t k = 1; k <= count; ++k) {
            ASSERT_TRUE(steps.Redo());
            if (!documents[k].empty()) {
                ASSERT_EQ(Document(fresh), documents[k]) << "after redoing step " << k;
            }
        }
        EXPECT_FALSE(steps.CanRedo());
        EXPECT_EQ(Document(fresh), documents.back());
    }
}

// ---- step boundaries and names ----

TEST(EditKindNames, OneShortNameForEachKind)
{
    const std::pair<EditKind, std::string> named[] = {
        { EditKind::EditCell, "编辑单元格" },
        { EditKind::Font, "设置字体" },
        { EditKind::DeletePages, "删除页面" },
        { EditKind::DeleteAll, "删除所有页" },
        { EditKind::Paste, "粘贴" },
        { EditKind::PrintSettings, "打印设置" },
    };
    for (const auto& [kind, name] : named)
        EXPECT_EQ(EditKindName(kind), name);
    std::set<std::string> names;
    // Casting the numbers from 0 up reaches every kind only while the enumerators are consecutive
    // and kEditKindCount is kept up to date. The list above fixes some names; this loop asks only
    // that each is there and differs from the others.
    for (int i = 0; i < kEditKindCount; ++i) {
        const std::string name = EditKindName(static_cast<EditKind>(i));
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(names.insert(name).second) << name << " names two kinds";
    }
}

TEST_F(EditHistoryTest, AScopeIsOneStepAndAnOwnStepInsideSplitsIt)
{
    AddPages(3);
    // Drops the step made by adding the pages, so the counts below start at zero.
    history.Clear();
    state.pages.SelectOnly({ 0, 2 });
    {
        EditHistory::Scope outer(history, EditKind::Paste);
        state.pages.SetText(0, PageColumn::Content, "a");
        EditHistory::Scope joined(history, EditKind::Font); // joins: the paste names the step
        state.pages.InsertRow(1, Page("b"));
    }
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.UndoKind(), EditKind::Paste);

    {
        EditHistory::Scope command(history, EditKind::DeleteAll);
        {
            EditHistory::Scope nothing(history, EditKind::Change);
        }
        // The command has recorded nothing so far, so the edit closes no earlier step of it. The
        // removal that follows comes under the command's name again, which gives paste, edit,
        // delete: three steps.
        EditCell(1, PageColumn::Content, "edited");
        state.pages.RemoveRow(0);
    }
    ASSERT_EQ(history.UndoCount(), 3u) << "the edit, then the command; the empty scope is none";
    EXPECT_EQ(history.UndoKind(), EditKind::DeleteAll);
    history.Undo();
    EXPECT_EQ(history.UndoKind(), EditKind::EditCell);
    EXPECT_EQ(history.RedoKind(), EditKind::DeleteAll);
    history.Undo();
    // Both later steps are undone: first row 0, "a", comes back, then "edited" turns back into
    // "b". The paste is still in place, with "a" written over P0 and "b" inserted behind it.
    EXPECT_EQ(Contents(), (std::vector<std::string> { "a", "b", "P1", "P2" }));

    // No undo while a step is being recorded.
    EditHistory::Scope open(history, EditKind::Change);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
}

TEST_F(EditHistoryTest, AFormatCommandRefusedOnTheFirstPageMakesNoStep)
{
    AddPages(2);
    state.pages.SetText(0, PageColumn::Content, ToGbk("标签"));
    state.printSettings.printMode = PrintMode::Text;
    history.Clear();
    state.pages.SelectOnly({ 0, 1 });
    {
        EditHistory::Scope step(history, EditKind::Font);
        // The wide characters on the first page cannot take the 2 mm font, so the command stops
        // before it has changed a page and the scope closes empty.
        const CommandOutcome outcome = SetFixedFont(state, FixedFont(0).code, fit, prompts); // 2 mm
        ASSERT_TRUE(outcome.refused);
    }
    EXPECT_FALSE(history.CanUndo());
    // Refused on the second page: the first page's change is the step.
    state.pages.SelectOnly({ 1, 0 });
    state.pages.SetText(1, PageColumn::Content, ToGbk("电缆"));
    history.Clear();
    // Now the first page has narrow text and takes the font, while the second has wide text and
    // refuses it. The history is cleared once more so that only the font command is counted.
    state.pages.SetText(0, PageColumn::Content, "A1");
    history.Clear();
    {
        EditHistory::Scope step(history, EditKind::Font);
        ASSERT_TRUE(SetFixedFont(state, FixedFont(0).code, fit, prompts).refused);
    }
    EXPECT_EQ(history.UndoCount(), 1u);
}

// An in-place edit as the grid stores it: a step of its own, the text checked.
void EditIn(EditorState& state, EditHistory& history, size_t row, PageColumn column,
    const std::string& text, const FitContext& fit, UserPrompts& prompts)
{
    EditHistory::Scope step(history, EditKind::EditCell, Joining::OwnStep);
    if (StoreCellEdit(state, row, column, text))
        HandleCellEdit(state, row, column, fit, prompts);
}

// A format the pages have already, or an edit refused and put back, changes nothing: there is
// nothing to take back, and undo still reaches the step before it and the saved state.
TEST(EditHistoryNoChange, ACommandOrEditThatLeavesThePagesAsTheyWereMakesNoStep)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; what they
        // need is passed in. For the same reason they use the free function EditIn and not the
        // fixture's EditCell.
        void (*act)(
            EditorState& state, EditHistory& history, const FitContext& fit, UserPrompts& prompts);
    };
    const Case cases[] = {
        { "the spacing the pages have",
            [](EditorState& state, EditHistory& history, const FitContext& fit,
                UserPrompts& prompts) {
                EditHistory::Scope step(history, EditKind::Spacing);
                SetSpacing(state, Spacing::Narrow, fit, prompts);
            } },
        { "the border the pages have",
            [](EditorState& state, EditHistory& history, const FitContext& fit,
                UserPrompts& prompts) {
                EditHistory::Scope step(history, EditKind::Border);
                SetBorder(state, Border::None, fit, prompts);
            } },
        { "a font too high for the label, typed in",
            [](EditorState& state, EditHistory& history, const FitContext& fit,
                UserPrompts& prompts) {
                // Height 200 does not fit the label. The text is stored, refused by the check and
                // put back within one step, so the step has no effect left to keep.
                EditIn(state, history, 0, PageColumn::Font, "0,Arial,200,b,n,n,n", fit, prompts);
            } },
        { "a wide character under a 2 mm font",
            [](EditorState& state, EditHistory& history, const FitContext& fit,
                UserPrompts& prompts) {
                // Row 1 is the page that gets the 2 mm font in the setup below, which is why the
                // wide text is refused there.
                EditIn(state, history, 1, PageColumn::Content, ToGbk("标签"), fit, prompts);
            } },
        { "texts written and put back in one step",
            [](EditorState& state, EditHistory& history, const FitContext&, UserPrompts&) {
                EditHistory::Scope step(history, EditKind::Paste);
                // Each write changes something, but the last two restore what the first two
                // changed. The step has to be judged by its result and not by the number of
                // writes.
                state.pages.SetColumn({ 0, 1, 2 }, PageColumn::Lines, "2");
                state.pages.SetText(1, PageColumn::Content, "other");
                state.pages.SetColumn({ 0, 1, 2 }, PageColumn::Lines, "1");
                state.pages.SetText(1, PageColumn::Content, "P1");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state;
        state.dpiX = state.dpiY = 96;
        state.pages.InsertRows(0, { Page("P0"), Page("P1"), Page("P2") });
        test::FakeFontMeasurer measurer;
        const FitContext fit = FitContextOf(state, measurer);
        RecordingPrompts prompts;
        state.pages.SelectOnly({ 1 });
        ASSERT_FALSE(SetFixedFont(state, FixedFont(0).code, fit, prompts).refused); // 2 mm
        state.pages.SelectOnly({ 0, 1, 2 });
        // Cleared before the history is made, because the history takes the state it begins with
        // as the saved one. The pages also go in before it exists, so they make no step.
        state.modified = false;
        EditHistory history(state);
        const std::string saved = Document(state);
        // A real step for comparison. If the case under test left an empty step behind, the undo
        // below would take back that one and the document would still say "earlier".
        EditIn(state, history, 2, PageColumn::Content, "earlier", fit, prompts);
        ASSERT_EQ(history.UndoCount(), 1u);
        const std::string earlier = Document(state);

        c.act(state, history, fit, prompts);
        EXPECT_EQ(Document(state), earlier) << "the case changes nothing";
        EXPECT_EQ(history.UndoCount(), 1u);
        EXPECT_EQ(history.UndoKind(), EditKind::EditCell);
        history.Undo();
        EXPECT_EQ(Document(state), saved);
        EXPECT_FALSE(state.modified) << "back in the state the history began with";
    }
}

// ---- what undo and redo select ----

struct SelectionCase
{
    // Also used as the name of the gtest case, so it may hold only letters, digits and underscores
    // and must differ from the other names.
    const char* name;
    std::vector<size_t> selectedBefore;
    void (*act)(EditorState& state, const FitContext& fit, UserPrompts& prompts);
    // Must not be empty: the test reads its front as the row to be shown and focused.
    std::vector<size_t> selectedAfterUndo;
    std::vector<size_t> selectedAfterRedo;
};

class UndoSelection : public EditHistoryTest, public testing::WithParamInterface<SelectionCase>
{
};

TEST_P(UndoSelection, SelectsThePagesTheStepChanged)
{
    const SelectionCase& c = GetParam();
    AddPages(10);
    history.Clear();
    state.pages.SelectOnly(c.selectedBefore);
    {
        EditHistory::Scope step(history, EditKind::Change);
        c.act(state, fit, prompts);
    }
    // Moves the selection to a row that no expected list contains, so the rows found afterwards
    // can only have been selected by the undo. Clearing it before the redo serves the same
    // purpose.
    state.pages.SelectOnly({ 9 });
    const auto undone = history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(state.pages.SelectedRows(), c.selectedAfterUndo);
    ASSERT_TRUE(undone->shownRow);
    EXPECT_EQ(*undone->shownRow, c.selectedAfterUndo.front());
    EXPECT_EQ(state.pages.FocusedRow(), c.selectedAfterUndo.front());

    state.pages.ClearSelection();
    const auto redone = history.Redo();
    ASSERT_TRUE(redone);
    EXPECT_EQ(state.pages.SelectedRows(), c.selectedAfterRedo);
}

void DeleteSelected(EditorState& state, const FitContext&, UserPrompts& prompts)
{
    DeleteSelectedPages(state, prompts);
}

void Insert(EditorState& state, const FitContext&, UserPrompts&)
{
    InsertPage(state);
}

void Border(EditorState& state, const FitContext& fit, UserPrompts& prompts)
{
    // The function has the same name as the enum and hides it, but before :: only types and
    // namespaces are looked up, so Border::Round still means the enumerator. Border alone, as in
    // the list of cases, is the function.
    SetBorder(state, Border::Round, fit, prompts);
}

// Three pages over the two selected ones: one is inserted behind them.
void PasteThree(EditorState& state, const FitContext&, UserPrompts& prompts)
{
    // The pages to copy live in a list of their own, so making and selecting them is not recorded
    // in the history under test and leaves the document's selection alone.
    PageList copied;
    copied.InsertRows(0, { Page("c1"), Page("c2"), Page("c3") });
    copied.SelectOnly({ 0, 1, 2 });
    PasteClipboardBlock(state, *BuildClipboardBlock(copied), prompts);
}

// Rows rewritten, then rows taken away or added between them: the rewritten rows are followed.
void RewriteThenRemove(EditorState& state, const FitContext&, UserPrompts&)
{
    state.pages.SetColumn({ 1, 2, 3, 4, 5, 8 }, PageColumn::Spacing, "x");
    // Of the rewritten rows, 2 and 3 are removed, and 1, 4, 5 and 8 end up at 1, 2, 3 and 5. After
    // undo the rewritten rows are selected together with row 7, which was removed without being
    // rewritten.
    state.pages.RemoveRows({ 2, 3, 7 });
}

// New pages with the defaults.
struct NewPages : CellTexts
{
    // Every new row gets the same page, whatever its index. The result is a view into the member
    // below, so the object must live while the rows are inserted; a temporary in the call does.
    std::string_view Text(size_t, PageColumn column) const override { return page[column]; }
    PageRecord page = DefaultPage();
};

void DragToTop(EditorState& state, const FitContext&, UserPrompts&)
{
    // With rows 2 and 4 selected, they become rows 0 and 1, the old rows 0 and 1 become 2 and 3,
    // and row 3 becomes 4. All five rows differ from before, not just the two dragged.
    MoveSelectedPagesTo(state, 0);
}

void RewriteThenInsert(EditorState& state, const FitContext&, UserPrompts&)
{
    state.pages.SetColumn({ 1, 3, 7 }, PageColumn::Spacing, "x");
    // One page goes in before row 0 and two before the old row 4, giving new rows 0, 5 and 6. The
    // rewritten rows 1, 3 and 7 move to 2, 4 and 10, and redo selects both groups.
    state.pages.InsertRows({ { 0, 1 }, { 4, 2 } }, NewPages {});
}

// Each case starts with ten pages. In Delete, the page behind the last deleted row is old row 7,
// and with three rows gone before it, it is now row 4. In DeleteLast nothing follows, so the
// selection falls on the new last row, 7.
INSTANTIATE_TEST_SUITE_P(Steps, UndoSelection,
    testing::Values(
        // The deleted pages come back selected; deleted again, the page that followed them.
        SelectionCase { "Delete", { 2, 5, 6 }, DeleteSelected, { 2, 5, 6 }, { 4 } },
        SelectionCase { "DeleteLast", { 8, 9 }, DeleteSelected, { 8, 9 }, { 7 } },
        // An insertion taken back: the page before it; made again: the new page.
        SelectionCase { "Insert", { 3 }, Insert, { 3 }, { 4 } },
        SelectionCase { "Format", { 1, 7 }, Border, { 1, 7 }, { 1, 7 } },
        // Written rows and the inserted one; undone, the written ones.
        SelectionCase { "Paste", { 4, 5 }, PasteThree, { 4, 5 }, { 4, 5, 6 } },
        // Pages dragged up: one step over the rows between, all of them changed.
        SelectionCase { "DragMove", { 2, 4 }, DragToTop, { 0, 1, 2, 3, 4 }, { 0, 1, 2, 3, 4 } },
        SelectionCase { "RewriteThenRemove", { 0 }, RewriteThenRemove, { 1, 2, 3, 4, 5, 7, 8 },
            { 1, 2, 3, 5 } },
        SelectionCase {
            "RewriteThenInsert", { 0 }, RewriteThenInsert, { 1, 3, 7 }, { 0, 2, 4, 5, 6, 10 } }),
    [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST_F(EditHistoryTest, ADeleteAllComesBackWithItsColumnsAndAHeaderStepSelectsNothing)
{
    AddPages(4);
    history.Clear();
    const std::string before = Document(state);
    {
        EditHistory::Scope step(history, EditKind::DeleteAll);
        DeleteAllPages(state, prompts);
    }
    // Deleting all pages also takes the column setup away. Document() includes it, so the
    // comparison after the undo checks that it comes back with the pages.
    EXPECT_FALSE(state.pages.ColumnsSetUp());
    history.Undo();
    EXPECT_EQ(Document(state), before);
    history.Redo();
    EXPECT_FALSE(state.pages.ColumnsSetUp());
    EXPECT_TRUE(state.pages.empty());
    // Brings the pages back, so that the header step below runs on a document with rows that it
    // could wrongly select.
    history.Undo();

    state.pages.SelectOnly({ 2 });
    {
        EditHistory::Scope step(history, EditKind::PrintSettings);
        SetMaterialAndDiameter(state.printSettings, 2, 1);
        state.printSettings.printMode = PrintMode::Graphic;
        state.printSettings.copies = 5; // not kept in the file: not the history's
    }
    const auto undone = history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_TRUE(undone->headerChanged);
    // A step that touched only the header has no row to show, and the selection made before it
    // stays as it was.
    EXPECT_FALSE(undone->shownRow);
    EXPECT_EQ(state.pages.SelectedRows(), std::vector<size_t> { 2 });
    EXPECT_EQ(state.printSettings.material, 0);
    EXPECT_EQ(state.printSettings.printMode, PrintMode::Text);
    // The 5 was set inside the step but does not belong to what the history keeps, so undo leaves
    // it in place while material and print mode go back.
    EXPECT_EQ(state.printSettings.copies, 5);
    EXPECT_EQ(Document(state), before);
}

// ---- the modified flag ----

// e: an edit of a page, h: a header change, s: save, u: undo, r: redo, c: a new history (open).
// After each letter the flag reads as `flags` says ('1' set, '0' clear).
struct FlagCase
{
    const char* name;
    const char* actions;
    // One character for each action; the test checks first that both strings have the same length.
    const char* flags;
    size_t stepLimit = 1000;
};

class ModifiedFlag : public EditHistoryTest, public testing::WithParamInterface<FlagCase>
{
};

TEST_P(ModifiedFlag, IsClearExactlyInTheStateLastSaved)
{
    const FlagCase& c = GetParam();
    EditorState document;
    // The memory limit of 1 GiB is far out of reach here, so the step limit of the case alone
    // decides which steps are dropped.
    EditHistory steps(document, { c.stepLimit, size_t { 1 } << 30 });
    document.pages.InsertRows(0, { Page("a"), Page("b") });
    steps.Clear();
    ASSERT_EQ(std::string(c.actions).size(), std::string(c.flags).size());
    int edits = 0;
    for (size_t i = 0; c.actions[i]; ++i) {
        switch (c.actions[i]) {
        case 'e': {
            // The scope ends with the case block, so the step is closed before the flag is read
            // below. The counter makes each text a new one; writing the same text again would make
            // no step.
            EditHistory::Scope step(steps, EditKind::EditCell);
            document.pages.SetText(0, PageColumn::Content, "edit" + std::to_string(++edits));
            // The command sets the flag itself; changing the page list does not.
            document.modified = true;
            break;
        }
        case 'h': {
            EditHistory::Scope step(steps, EditKind::PrintSettings);
            // Raising the material by one makes each h a real change. The flag is deliberately not
            // set here, and HeaderAlone expects it to stay clear.
            SetMaterialAndDiameter(document.printSettings, document.printSettings.material + 1, 0);
            break;
        }
        case 's':
            // Saving is nothing more than clearing the flag. The history is not told, so it has to
            // work out from the flag which state was saved.
            document.modified = false;
            break;
        case 'u':
            steps.Undo();
            break;
        case 'r':
            steps.Redo();
            break;
        case 'c':
            // The flag is cleared before the history starts anew, since a new history takes the
            // state of that moment as its beginning.
            document.modified = false;
            steps.Clear();
            break;
        }
        EXPECT_EQ(document.modified, c.flags[i] == '1') << "after " << i + 1 << " of " << c.actions;
    }
}

// In UndoBeyondTheSave two edits are saved; two undos lead away from the saved state, the first
// redo is still one step short, and only the second clears the flag. In SavedStepDropped the limit
// of 2 drops the first edit, so the third undo does nothing and the flag stays set.
INSTANTIATE_TEST_SUITE_P(Sequences, ModifiedFlag,
    testing::Values(FlagCase { "BackToTheStart", "eur", "101" },
        FlagCase { "BackToTheSave", "eseuur", "101010" },
        FlagCase { "UndoBeyondTheSave", "eesuurr", "1101110" },
        // A new step after undoing past the save: the saved state is gone.
        FlagCase { "SavedStateBranchedAway", "eesuueuu", "11011111" },
        // The header alone does not set the flag, as the print settings command does not.
        FlagCase { "HeaderAlone", "huhr", "0000" }, FlagCase { "HeaderThenPage", "heuuu", "01000" },
        FlagCase { "AfterOpen", "ecu", "100" },
        // The saved state dropped with the oldest steps cannot come back.
        FlagCase { "SavedStepDropped", "seeeuuu", "0111111", 2 }),
    [](const testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

// ---- new histories ----

TEST_F(EditHistoryTest, OpeningAFileStartsANewHistoryAndAFailedOneIsAStepOfItsHeader)
{
    AddPages(3);
    history.Clear();
    EditCell(0, PageColumn::Content, "x");
    ASSERT_TRUE(history.CanUndo());

    // A file without pages: its header is applied all the same.
    PrintSettings fileSettings;
    SetMaterialAndDiameter(fileSettings, 3, 2);
    const std::string headerOnly = BuildLabelFile(std::vector<PageRecord> {}, fileSettings);
    {
        EditHistory::Scope step(history, EditKind::Open);
        EXPECT_EQ(ReadLabelFileBytes(
                      state.pages, state.printSettings, state.modified, headerOnly, false, prompts),
            0);
    }
    // No page was read, yet the header has replaced the material. That is why such an open is kept
    // as a step that undo can take back.
    EXPECT_EQ(state.printSettings.material, 3);
    EXPECT_EQ(history.UndoKind(), EditKind::Open);
    history.Undo();
    EXPECT_EQ(state.printSettings.material, 0);
    history.Redo();

    const std::string file = BuildLabelFile({ Page("f1"), Page("f2") }, PrintSettings {});
    {
        EditHistory::Scope step(history, EditKind::Open);
        ASSERT_EQ(ReadLabelFileBytes(
                      state.pages, state.printSettings, state.modified, file, false, prompts),
            2);
        // Read while the scope is still open: replacing the pages has already emptied the history.
        EXPECT_EQ(history.UndoCount(), 0u) << "the old pages are not kept";
        state.modified = false;
        // Called inside the open scope, after the flag is cleared. When the scope closes it must
        // not add a step for the opening, which the checks below confirm.
        history.Clear();
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.MemoryBytes(), 0u);
    EXPECT_EQ(Contents(), (std::vector<std::string> { "f1", "f2" }));
}

TEST_F(EditHistoryTest, ADiscardedStretchIsNotRecordedAndLeavesAnEmptyHistory)
{
    AddPages(5);
    EditCell(1, PageColumn::Content, "x");
    {
        EditHistory::Scope command(history, EditKind::PrintSettings);
        {
            // While this object lives, changes are not recorded, and the steps made before it are
            // gone as well. It ends before the settings are changed, so the outer scope records
            // those normally.
            EditHistory::Discard newDocument(history);
            state.pages.RemoveAll();
            EXPECT_FALSE(history.CanUndo());
        }
        EXPECT_EQ(history.MemoryBytes(), 0u);
        SetMaterialAndDiameter(state.printSettings, 1, 0);
    }
    EXPECT_EQ(history.UndoCount(), 1u) << "the settings after the new document are a step";
    EXPECT_EQ(history.UndoKind(), EditKind::PrintSettings);
}

// ---- limits ----

TEST(EditHistoryLimits, TheOldestStepsGoFirst)
{
    EditorState state;
    state.pages.InsertRows(0, { Page("a") });
    EditHistory history(state, { 100, size_t { 1 } << 30 });
    for (int i = 1; i <= 150; ++i) {
        EditHistory::Scope step(history, EditKind::EditCell);
        state.pages.SetText(0, PageColumn::Content, std::to_string(i));
    }
    EXPECT_EQ(history.UndoCount(), 100u);
    while (history.Undo()) { }
    // Of 150 edits the last 100 are kept. Undoing them leads back to the text of edit 50, the
    // oldest state still reachable, and not to the "a" of the beginning.
    EXPECT_EQ(state.pages.text(0, PageColumn::Content), "50");
}

TEST(EditHistoryLimits, MemoryIsCountedFromTheTextsAndNeverPassesTheLimit)
{
    EditorState state;
    std::vector<PageRecord> pages;
    // The running number makes each content different, so the texts cannot be stored once and
    // shared, and the lower bound for the memory below holds.
    for (int i = 0; i < 1000; ++i)
        pages.push_back(
            Page(std::string(100, static_cast<char>('A' + i % 26)) + std::to_string(i)));
    state.pages.InsertRows(0, std::move(pages));
    const size_t limit = 100'000;
    EditHistory history(state, { 1000, limit });

    // Deleting 1,000 pages of 100 bytes keeps their contents: at least 100 kB.
    state.pages.SelectOnly({});
    std::vector<size_t> half;
    for (size_t row = 0; row < 1000; row += 2)
        half.push_back(row);
    {
        EditHistory::Scope step(history, EditKind::DeletePages);
        state.pages.RemoveRows(half);
    }
    // Each of the 500 deleted contents has more than 100 bytes, so their texts alone pass 50,000
    // bytes; the limit of 100,000 still has room for this one step.
    EXPECT_GT(history.MemoryBytes(), 500u * 100);
    EXPECT_LE(history.MemoryBytes(), limit);
    {
        EditHistory::Scope step(history, EditKind::DeleteAll);
        state.pages.RemoveAll();
    }
    // The second deletion holds another 500 texts of over 100 bytes. Together the two steps would
    // pass 100,000 bytes, so the older one has to go and only the last can be undone.
    EXPECT_LE(history.MemoryBytes(), limit);
    EXPECT_EQ(history.UndoCount(), 1u) << "the first deletion went to make room";
    history.Undo();
    EXPECT_EQ(state.pages.size(), 500u);

    // A step larger than the whole limit is not kept at all.
    EditHistory small(state, { 1000, 10'000 });
    {
        EditHistory::Scope step(small, EditKind::DeleteAll);
        // The 500 pages brought back by the undo hold more than 50,000 bytes, five times the limit
        // of this history. The pages are removed all the same; only the way back is not kept.
        state.pages.RemoveAll();
    }
    EXPECT_FALSE(small.CanUndo());
    EXPECT_LE(small.MemoryBytes(), 10'000u);
}

TEST(EditHistoryLimits, AFormatOnManyAlikePagesTakesLittleRoom)
{
    EditorState state;
    state.pages.InsertRows(0, std::vector<PageRecord>(20'000, Page("same")));
    EditHistory history(state);
    std::vector<size_t> all(state.pages.size());
    for (size_t row = 0; row < all.size(); ++row)
        all[row] = row;
    {
        EditHistory::Scope step(history, EditKind::Font);
        state.pages.SetColumn(all, PageColumn::Font, "0,SimSun,12,n,n,n,n");
    }
    // Even a single byte for each of the 20,000 pages would pass this bound. The step must
    // therefore store the equal old texts and the unbroken run of rows in a shared form.
    EXPECT_LT(history.MemoryBytes(), 4096u);
    history.Undo();
    // The undone step is now kept for redo, and it has to be as small in that direction.
    EXPECT_LT(history.MemoryBytes(), 4096u);
    EXPECT_EQ(state.pages.text(19'999, PageColumn::Font), DefaultPage()[PageColumn::Font]);
}

} // namespace
} // namespace lumtrax
