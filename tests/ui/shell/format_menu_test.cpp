/*
 * Runs the format commands through the main window and checks what they leave behind: the text in
 * the page columns, the messages recorded by the prompts, and the pages handed to the preview. A
 * typical test writes a small label file, opens it, selects rows, triggers a command and reads the
 * columns back. Selecting rows feeds the preview too, so tests that count preview pages clear the
 * record after selecting. For commands that open a dialog, the code that answers it is registered
 * before the trigger.
 */
#include "ui/dialogs/length_dialog.h"
#include "ui/dialogs/repeat_dialog.h"
#include "ui/shell/qt_editor_services.h"
#include "ui/shell/shell_fixture.h"

#include "core/document/format_commands.h"
#include "core/model/fit_test.h"
#include "support/ui/modal_widget.h"
#include "ui/dialogs/font_choice.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::ShellTest;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;

// Records what the preview is handed.
class FormatMenuTest : public ShellTest
{
protected:
    // Only the first line of a page is kept, in the order the signal fires, so the one vector
    // tells both how often the preview was refreshed and with which page.
    void SetUp() override
    {
        QObject::connect(&view(), &EditorView::previewPageShown,
            [this](const PageFormat& page) { shown.push_back(page.line1); });
    }
    std::vector<std::string> shown; // line 1 (GBK) of every page sent to the preview
};

// The second page holds Chinese text, which a 2mm font cannot take. The command works row by row
// and stops at the refusal without taking back what it has written: rows 0, 1 and 2 end as 2mm,
// 3mm, 3mm.
TEST_F(FormatMenuTest, FixedFontRefusedAtTheSecondOfThreePages)
{
    Open(WriteLabel("three.lab", { "AB-1", "线缆", "CD-3" }));
    Select({ 0, 1, 2 });
    shown.clear(); // the selection shows its first page
    prompts.log.clear();
    Trigger(C::FixedFont2Full);
    EXPECT_EQ(pages().text(0, PageColumn::Font), ToGbk("0,Arial,5,b,2mm全"));
    EXPECT_EQ(pages().text(1, PageColumn::Font), ToGbk("0,Arial,8,b,3mm全"));
    // "CD-3" alone would be accepted, so its old font shows that the command stops at the refused
    // page instead of skipping it.
    EXPECT_EQ(pages().text(2, PageColumn::Font), ToGbk("0,Arial,8,b,3mm全"));
    // The beep comes first while the sound is on, then the refusal.
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> {
            { Kind::Beep, {} }, { Kind::Warning, "包含汉字的页面字体大小不能设置为2mm！" } }));
    // The command does not refresh the preview, but the first page did change before the
    // refusal: the preview follows the page as it now is.
    EXPECT_EQ(shown, (std::vector<std::string> { "AB-1" }));
    // Row 0 keeps its new font, so the document counts as changed although the command ended in a
    // refusal.
    EXPECT_TRUE(state().modified);
}

TEST_F(FormatMenuTest, AcceptedCommandChangesEverySelectedPageAndRefreshesThePreview)
{
    Open(WriteLabel("three.lab", { "AB-1", "CD-2", "EF-3" }));
    // Row 1 lies between the selected rows: a command that took the selection for a range would
    // change its border, which is checked after the loop.
    Select({ 0, 2 });
    shown.clear(); // the selection shows its first page
    Trigger(C::BorderRound);
    Trigger(C::SpacingWide);
    Trigger(C::LinesTwo);
    for (size_t row : { 0u, 2u }) {
        EXPECT_EQ(GbkToUtf8(pages().text(row, PageColumn::Border)), "圆框");
        EXPECT_EQ(GbkToUtf8(pages().text(row, PageColumn::Spacing)), "宽");
        EXPECT_EQ(pages().text(row, PageColumn::Lines), "2");
    }
    EXPECT_EQ(GbkToUtf8(pages().text(1, PageColumn::Border)), "无");
    // Each command refreshes the preview with the first selected page.
    EXPECT_EQ(shown, (std::vector<std::string> { "AB-1", "AB-1", "AB-1" }));
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(FormatMenuTest, EachItemOfTheSelectionLoopWritesItsOwnValue)
{
    const struct
    {
        // The command to trigger, the column it writes and the exact text it must leave there. The
        // stored GBK is converted to UTF-8 before the comparison.
        C command;
        PageColumn column;
        const char* text; // UTF-8
    } cases[] = {
        { C::FixedFont2Half, PageColumn::Font, "0,Impact,3,n,2mm半" },
        { C::FixedFont2Full, PageColumn::Font, "0,Arial,5,b,2mm全" },
        { C::FixedFont3Half, PageColumn::Font, "0,Impact,4,n,3mm半" },
        { C::FixedFont3Full, PageColumn::Font, "0,Arial,8,b,3mm全" },
        { C::FixedFont6Half, PageColumn::Font, "0,Impact,8,n,6mm半" },
        { C::FixedFont6Full, PageColumn::Font, "0,Arial,16,b,6mm全" },
        { C::SpacingNarrow, PageColumn::Spacing, "窄" },
        { C::SpacingMedium, PageColumn::Spacing, "中" },
        { C::SpacingWide, PageColumn::Spacing, "宽" },
        { C::DirectionHorizontal, PageColumn::Direction, "水平/水平" },
        { C::DirectionVertical, PageColumn::Direction, "垂直/垂直" },
        { C::DirectionTurned, PageColumn::Direction, "垂直/水平" },
        { C::LinesOne, PageColumn::Lines, "1" },
        { C::LinesTwo, PageColumn::Lines, "2" },
        { C::BorderNone, PageColumn::Border, "无" },
        { C::BorderRectangle, PageColumn::Border, "方框" },
        { C::BorderRound, PageColumn::Border, "圆框" },
        { C::BorderPointed, PageColumn::Border, "尖框" },
        { C::BorderLeftPointed, PageColumn::Border, "左尖框" },
        { C::BorderRightPointed, PageColumn::Border, "右尖框" },
    };
    Open(WriteLabel("one.lab", { "A" }));
    // The fixed fonts are enabled only in text mode, as the enabling cases further down show; the
    // spacing, direction, line and border commands work in either mode.
    state().printSettings.printMode = PrintMode::Text;
    for (const auto& c : cases) {
        // Every command starts from the other value of its column, so that a command setting
        // the wrong value shows.
        pages().SetText(0, c.column, "?");
        Select({ 0 });
        Trigger(c.command);
        EXPECT_EQ(GbkToUtf8(pages().text(0, c.column)), c.text)
            << QString::fromUtf8(Info(c.command).text).toStdString();
    }
    // The content "A" is plain ASCII, so even the 2mm fonts are accepted without a message.
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(FormatMenuTest, QuietWhenTheSoundIsOff)
{
    Open(WriteLabel("one.lab", { "线缆" }));
    // The command is a toggle and the sound is on at the start, so one trigger turns it off. The
    // refusal then comes without the beep that precedes it in the three-page test.
    Trigger(C::Sound);
    Select({ 0 });
    prompts.log.clear();
    Trigger(C::FixedFont2Half);
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> {
            { Kind::Warning, "包含汉字的页面字体大小不能设置为2mm！" } }));
}

struct FormatEnablingCase
{
    PrintMode printMode;
    bool selected;
    // The expected enabled state of three groups: the font dialog, the six fixed fonts, and all
    // the other commands checked here, from spacing to repeat.
    bool fontDialog, fixedFonts, others;
};

class FormatEnablingTest : public ShellTest,
                           public ::testing::WithParamInterface<FormatEnablingCase>
{
};

TEST_P(FormatEnablingTest, SelectionAndPrintModeDecide)
{
    const FormatEnablingCase& c = GetParam();
    Open(WriteLabel("two.lab", { "a", "b" }));
    state().printSettings.printMode = c.printMode;
    // An empty list clears the selection. Both branches name their type because a bare braced list
    // cannot be an operand of the conditional operator.
    Select(c.selected ? std::initializer_list<size_t> { 1 } : std::initializer_list<size_t> {});
    EXPECT_EQ(Enabled(C::FontDialog), c.fontDialog);
    for (C fixed : { C::FixedFont2Half, C::FixedFont2Full, C::FixedFont3Half, C::FixedFont3Full,
             C::FixedFont6Half, C::FixedFont6Full })
        EXPECT_EQ(Enabled(fixed), c.fixedFonts);
    for (C other : { C::SpacingNarrow, C::SpacingMedium, C::SpacingWide, C::DirectionHorizontal,
             C::DirectionVertical, C::DirectionTurned, C::LinesOne, C::LinesTwo, C::BorderNone,
             C::BorderRectangle, C::BorderRound, C::BorderPointed, C::BorderLeftPointed,
             C::BorderRightPointed, C::Length, C::Repeat })
        EXPECT_EQ(Enabled(other), c.others) << Info(other).text;
}

// With a page selected, the print mode decides between the fixed fonts (text) and the font dialog
// (graphic), while the other commands are enabled in both. Without a selection all three groups
// are disabled.
INSTANTIATE_TEST_SUITE_P(Modes, FormatEnablingTest,
    ::testing::Values(FormatEnablingCase { PrintMode::Text, true, false, true, true },
        FormatEnablingCase { PrintMode::Graphic, true, true, false, true },
        FormatEnablingCase { PrintMode::Text, false, false, false, false },
        FormatEnablingCase { PrintMode::Graphic, false, false, false, false }));

TEST_F(FormatMenuTest, ALongContentTypedInPlaceIsCutWithItsMessage)
{
    Open(WriteLabel("one.lab", { "x" }));
    Select({ 0 });
    ASSERT_TRUE(grid().EditCellText(0, 1));
    QLineEdit* editor = grid().TextEditor();
    // The typed text has to replace the "x", so that the cell holds nothing but the 60 letters.
    editor->selectAll();
    QTest::keyClicks(editor, QString(60, QLatin1Char('A')));
    prompts.log.clear();
    QTest::keyClick(editor, Qt::Key_Return);
    // The wait runs the event loop until the message is logged, as the check of the edit need not
    // be finished when the key press returns.
    const std::vector<std::string> cut { "页面数据长度超过打印机限定长度，丢掉多出部分！" };
    (void)QTest::qWaitFor([&] { return prompts.Texts() == cut; }); // compared below
    EXPECT_EQ(prompts.Texts(), cut);
    // Of the 60 letters typed, 48 are kept and 12 dropped. The preview must get the cut text too,
    // not the typed one.
    EXPECT_EQ(pages().text(0, PageColumn::Content), std::string(48, 'A'));
    EXPECT_TRUE(state().modified);
    EXPECT_EQ(shown.back(), std::string(48, 'A'));
}

TEST_F(FormatMenuTest, AChineseCharacterUnderA2mmFontIsRefusedAndTheCellReverts)
{
    Open(WriteLabel("one.lab", { "ab" }));
    // The font is written straight into the page, so no format command and no check of its own
    // comes before the edit under test.
    pages().SetText(0, PageColumn::Font, ToGbk("0,Impact,3,n,2mm半"));
    Select({ 0 });
    ASSERT_TRUE(grid().EditCellText(0, 1));
    grid().TextEditor()->setText(QStringLiteral("ab线"));
    prompts.log.clear();
    QTest::keyClick(grid().TextEditor(), Qt::Key_Return);
    const std::vector<std::string> refused { "字体为2mm大小的字符串不能包含汉字,修改被取消！" };
    (void)QTest::qWaitFor([&] { return prompts.Texts() == refused; }); // compared below
    EXPECT_EQ(prompts.Texts(), refused);
    // The whole edit is dropped: the old "ab" comes back, not the new text with its Chinese
    // character removed, and the document stays unmodified.
    EXPECT_EQ(pages().text(0, PageColumn::Content), "ab");
    EXPECT_FALSE(state().modified);
}

TEST_F(FormatMenuTest, ALateEditReportDoesNotTouchTheNextDocument)
{
    // An edit ended by New is checked on its own document, before the rows go.
    Open(WriteLabel("first.lab", { "one", "two" }));
    // Opened second, so that first.lab is on disk and can be chosen while the edit in second.lab
    // is still open.
    Open(WriteLabel("second.lab", { "keep", "keep too" }));
    Select({ 1 });
    ASSERT_TRUE(grid().EditCellText(1, 1));
    // 60 letters are over the limit of 48, so the check has something to cut. Both files have two
    // rows: a report arriving late would find a row 1 in the new document and write to it.
    grid().TextEditor()->setText(QString(60, QLatin1Char('B')));
    prompts.answers = { Answer::No };
    services.labelFiles.push_back(QString::fromStdString(dir.File("first.lab")));
    Trigger(C::FileOpen);
    // Gives a late report the chance to arrive before the new document is compared with its file.
    QApplication::processEvents();
    EXPECT_EQ(Contents(), (std::vector<std::string> { "one", "two" }));
    EXPECT_FALSE(state().modified);
}

// Closes the next modal dialog of type T after `act` has worked on it.
template<class T, class Act> void WithNextDialog(Act act)
{
    // `act` is copied into the handler because the dialog appears only after this call, when the
    // command is triggered. So call this before Trigger. Each `act` in these tests ends the dialog
    // itself with accept or reject.
    test::WhenModal<T>([act](T* dialog) { act(*dialog); });
}

TEST_F(FormatMenuTest, LengthDialogClosedGivesEveryPageTheFirstPagesLength)
{
    Open(WriteLabel("two.lab", { "A", "B" }));
    // Gives the two pages different lengths, so that a copy from the first to the second can be
    // seen.
    pages().SetText(0, PageColumn::Length, ToGbk("居中,40"));
    Select({ 0, 1 });
    // Even a rejected dialog writes: the first page's "居中,40" goes to every selected page.
    WithNextDialog<LengthDialog>([](LengthDialog& d) { d.reject(); });
    Trigger(C::Length);
    EXPECT_EQ(GbkToUtf8(pages().text(1, PageColumn::Length)), "居中,40");

    WithNextDialog<LengthDialog>([](LengthDialog& d) {
        // Mode 2 is stored as 左齐, followed by the length and the margin: 60 and 3 give "左齐,60,3".
        // The centred form above has no margin part.
        d.ModeButton(2)->click();
        d.LengthBox()->setCurrentText(QStringLiteral("60"));
        d.MarginBox()->setCurrentText(QStringLiteral("3"));
        d.accept();
    });
    Trigger(C::Length);
    EXPECT_EQ(GbkToUtf8(pages().text(0, PageColumn::Length)), "左齐,60,3");
    EXPECT_EQ(GbkToUtf8(pages().text(1, PageColumn::Length)), "左齐,60,3");
}

TEST_F(FormatMenuTest, RepeatCountGoesToEverySelectedPage)
{
    Open(WriteLabel("two.lab", { "A", "B" }));
    Select({ 0, 1 });
    shown.clear(); // the selection shows its first page
    WithNextDialog<RepeatDialog>([](RepeatDialog& d) {
        d.CountBox()->setCurrentText(QStringLiteral("12"));
        d.accept();
    });
    Trigger(C::Repeat);
    EXPECT_EQ(pages().text(0, PageColumn::Repeat), "12");
    EXPECT_EQ(pages().text(1, PageColumn::Repeat), "12");
    EXPECT_TRUE(shown.empty()) << "the repeat count does not refresh the preview";
}

TEST_F(FormatMenuTest, FontCommandShowsTheFontDialog)
{
    Open(WriteLabel("one.lab", { "A" }));
    // The font dialog is enabled only in graphic mode.
    state().printSettings.printMode = PrintMode::Graphic;
    Select({ 0 });
    // The editor's own font chooser behind the command.
    QtEditorServices real;
    // Only the font question goes to the real chooser; the fixture's services still answer the
    // others. The lambda refers to `real`, which therefore has to live as long as the command can
    // run.
    services.font = [&](const std::optional<ChosenFont>& preset) {
        return real.ChooseFont(&window(), preset, state().dpiY);
    };
    // Without this flag the test would also pass if no dialog opened, because the font stays the
    // same either way.
    bool shownDialog = false;
    WithNextDialog<FontChoiceDialog>([&](FontChoiceDialog& d) {
        shownDialog = true;
        d.reject();
    });
    Trigger(C::FontDialog);
    EXPECT_TRUE(shownDialog);
    EXPECT_EQ(GbkToUtf8(pages().text(0, PageColumn::Font)), "0,Arial,8,b,3mm全");
}

// 图形方式, 格式 → 字体..., 确定 without touching anything: the page keeps its font.
TEST_F(FormatMenuTest, FontDialogClosedWithOkUntouchedLeavesThePageAsItWas)
{
    Open(WriteLabel("two.lab", { "A", "B" }));
    state().printSettings.printMode = PrintMode::Graphic;
    // The two rows cover both stored forms: row 0 has the fixed form ending in "3mm全", row 1 the
    // TrueType form ending in style flags. Pressing OK must not turn one into the other.
    pages().SetText(1, PageColumn::Font, ToGbk("0,Arial,8,n,n,n,n"));
    // Clears the flag after the set-up, so that the last check sees only what the dialog did.
    state().modified = false;
    // The editor's own font chooser, so that 确定 is pressed on the real dialog.
    QtEditorServices real;
    services.font = [&](const std::optional<ChosenFont>& preset) {
        return real.ChooseFont(&window(), preset, state().dpiY);
    };
    for (size_t row : { 0, 1 }) {
        const std::string before(pages().text(row, PageColumn::Font));
        // One row at a time, because with several pages selected the dialog opens without a font.
        Select({ row });
        bool accepted = false;
        WithNextDialog<FontChoiceDialog>([&accepted](FontChoiceDialog& d) {
            accepted = true;
            d.accept();
        });
        Trigger(C::FontDialog);
        EXPECT_TRUE(accepted) << "row " << row << ": the font dialog came up";
        EXPECT_EQ(pages().text(row, PageColumn::Font), before);
    }
    EXPECT_FALSE(state().modified);
}

TEST_F(FormatMenuTest, FontDialogOpensOnTheOnePagesFontAndStoresTheTrueTypeForm)
{
    Open(WriteLabel("two.lab", { "A", "B" }));
    state().printSettings.printMode = PrintMode::Graphic;
    // What each call of the chooser was given: the font of a single page, or nothing when several
    // are selected.
    std::vector<std::optional<ChosenFont>> presets;
    services.font = [&](const std::optional<ChosenFont>& preset) {
        presets.push_back(preset);
        // 12 points at the view's dpi, underlined.
        ChosenFont font;
        font.charSet = 134;
        font.faceName = ToGbk("宋体");
        // The chooser works in pixels and the column stores points. Twelve points converted here
        // at the view's dpi must come back as 12 in the stored text, with "u" in the third of the
        // four style places.
        font.height = PixelHeightForPoints(12, state().dpiY);
        font.underline = true;
        return std::optional<ChosenFont>(font);
    };
    Select({ 1 });
    Trigger(C::FontDialog);
    EXPECT_EQ(GbkToUtf8(pages().text(1, PageColumn::Font)), "134,宋体,12,n,n,u,n");
    Select({ 0, 1 });
    Trigger(C::FontDialog);
    EXPECT_EQ(GbkToUtf8(pages().text(0, PageColumn::Font)), "134,宋体,12,n,n,u,n");
    // An assertion, since the next checks index into the list.
    ASSERT_EQ(presets.size(), 2u);
    // The page's "0,Arial,8,b,3mm全" at the view's dpi.
    EXPECT_EQ(presets[0],
        (ChosenFont {
            0, "Arial", PixelHeightForPoints(8, state().dpiY), 700, false, false, false }));
    EXPECT_EQ(presets[1], std::nullopt) << "several pages: the dialog opens on no font";

    // Cancelled: nothing changes, but the preview is refreshed all the same.
    services.font = [](const std::optional<ChosenFont>&) { return std::optional<ChosenFont>(); };
    shown.clear();
    Trigger(C::FontDialog);
    // Rows 0 and 1 are still selected, and the refresh shows the first of them.
    EXPECT_EQ(shown, (std::vector<std::string> { "A" }));
}

TEST_F(FormatMenuTest, PreviewShowsTheClickedOrArrowedRowAndNothingWithoutSelection)
{
    Open(WriteLabel("three.lab", { "P1", "P2", "P3" }));
    // Nothing is selected after opening, so the update sends no page.
    view().UpdatePreview();
    EXPECT_TRUE(shown.empty());
    Select({ 0 });
    shown.clear(); // the selection shows its first page
    // The signals are emitted directly, so the selection stays on row 0 while the preview shows
    // row 2 and then row 1. The explicit update goes back to the selected page, hence P3, P2, P1.
    Q_EMIT grid().rowClicked(2);
    Q_EMIT grid().arrowKeyPressed(1);
    view().UpdatePreview();
    EXPECT_EQ(shown, (std::vector<std::string> { "P3", "P2", "P1" }));
}

// Deleting the shown page left the preview on the page that was gone; whatever command moves
// the selection or changes the shown page, the preview follows.
TEST_F(FormatMenuTest, ThePreviewFollowsTheSelectionAndThePageWhateverCommandChangedThem)
{
    Open(WriteLabel("three.lab", { "P1", "P2", "P3" }));
    Select({ 0 });
    EXPECT_EQ(shown, (std::vector<std::string> { "P1" }));
    // Answers the question asked before the page is deleted.
    prompts.answers = { Answer::Yes };
    Trigger(C::DeleteSelected);
    ASSERT_EQ(Contents(), (std::vector<std::string> { "P2", "P3" }));
    EXPECT_EQ(shown.back(), "P2") << "the page now selected";

    // Changes the page without any command. The preview follows once events are processed, so each
    // check below comes after that.
    pages().SetText(0, PageColumn::Content, "Q2");
    QApplication::processEvents();
    EXPECT_EQ(shown.back(), "Q2");
    const size_t count = shown.size();
    pages().SetText(1, PageColumn::Content, "Q3"); // not the page shown
    pages().SetText(0, PageColumn::Repeat, "5"); // not drawn
    QApplication::processEvents();
    EXPECT_EQ(shown.size(), count);

    Trigger(C::SelectAll);
    // With row 0 deselected, row 1 becomes the first selected page. The preview must show its
    // current text, "Q3", which was set while the page was not shown.
    pages().SetSelected(0, false);
    QApplication::processEvents();
    EXPECT_EQ(shown.back(), "Q3");
}

} // namespace
} // namespace lumtrax
