/*
 * Turns format commands, dialog results and in-place cell edits into texts stored in the page
 * list, and reports back what the caller should redraw. A command forms one column text, wraps its
 * test in a RowCheck and passes both to ApplyToSelection, which writes the rows and shows a
 * refusal. Repeat counts bypass that path and are written without a check. A cell edit takes two
 * calls in order: StoreCellEdit stores the text and records old and new in state.editedCell, then
 * HandleCellEdit reads that record to keep, undo or shorten the edit. Everything works on the
 * shared EditorState, whose modified flag is set here and not cleared.
 */
#include "core/document/format_commands.h"

#include "core/model/gbk.h"
#include "core/model/print_settings.h"

#include <functional>
#include <vector>

namespace lumtrax {
namespace {

// A page check of a command: the message of its refusal, or nullptr when the row may take the
// text.
using RowCheck = std::function<const char*(const PageView& page)>;

// Only the beep depends on the sound switch; the warning is shown either way.
void Refuse(EditorState& state, UserPrompts& prompts, const char* message)
{
    if (state.SoundOn())
        prompts.Beep();
    prompts.Warning(message);
}

CommandOutcome ApplyToSelection(EditorState& state, PageColumn column, const std::string& text,
    const RowCheck& check, UserPrompts& prompts)
{
    // With nothing selected no check runs, and the outcome has no changed rows and no refusal but
    // still asks for a preview refresh.
    CommandOutcome outcome;
    // Each row is checked on its own page, so the rows before the first refusal can be found
    // first and written in one change.
    std::vector<size_t> rows = state.pages.SelectedRows();
    const char* refusal = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first refusal ends the search. With rows 2, 5 and 7 selected and row 5 refusing, i
        // is 1, so the list shrinks to row 2 alone; row 7 is not even checked.
        if ((refusal = check(state.pages.page(rows[i])))) {
            rows.resize(i);
            break;
        }
    }
    state.pages.SetColumn(rows, column, text);
    outcome.changedRows = rows.size();
    // Writing counts as a change even when a row already held the same text.
    if (!rows.empty())
        state.modified = true;
    // The warning comes after the write, so the accepted rows already hold their new text while
    // the message is shown. This path leaves refreshPreview false, and changedRows tells the
    // caller how many rows were written.
    if (refusal) {
        Refuse(state, prompts, refusal);
        outcome.refused = true;
        return outcome;
    }
    outcome.refreshPreview = true;
    return outcome;
}

// The returned check keeps references to `text` and `fit`, so both must outlive it. The callers
// here use it up within the ApplyToSelection call and must not store it for later.
RowCheck FitCheck(
    PageColumn column, const std::string& text, const FitContext& fit, const char* message)
{
    return [column, &text, &fit, message](const PageView& page) -> const char* {
        return FitTest(page, column, text, fit).fits ? nullptr : message;
    };
}

// The format commands whose names are the texts they write, and which repaint the list.
CommandOutcome SetNamedFormat(EditorState& state, PageColumn column, const std::string& text,
    const FitContext& fit, UserPrompts& prompts)
{
    CommandOutcome outcome = ApplyToSelection(
        state, column, text, FitCheck(column, text, fit, kFormatRefusedMessage), prompts);
    // A refusal leaves refreshPreview false, so the list is not asked to repaint either.
    outcome.repaintList = outcome.refreshPreview;
    return outcome;
}

std::optional<PageView> FirstSelectedPage(const EditorState& state)
{
    const std::optional<size_t> row = state.pages.FirstSelected();
    return row ? std::optional<PageView>(state.pages.page(*row)) : std::nullopt;
}

} // namespace

// The search ignores ASCII case and looks anywhere in the descriptor, so "2MM" counts as well.
bool Names2mmFont(std::string_view descriptor)
{
    return AsciiLower(descriptor).find("2mm") != std::string::npos;
}

bool CanFormatSelection(size_t selectedCount)
{
    return selectedCount > 0;
}

bool CanChooseFont(size_t selectedCount, PrintMode printMode)
{
    return selectedCount > 0 && printMode == PrintMode::Graphic;
}

bool CanChooseFixedFont(size_t selectedCount, PrintMode printMode)
{
    return selectedCount > 0 && printMode == PrintMode::Text;
}

CommandOutcome SetSpacing(
    EditorState& state, Spacing spacing, const FitContext& fit, UserPrompts& prompts)
{
    const std::string& text = SpacingName(spacing);
    // The spacing shows in the preview only; the list is repainted as its rows change.
    return ApplyToSelection(state, PageColumn::Spacing, text,
        FitCheck(PageColumn::Spacing, text, fit, kFormatRefusedMessage), prompts);
}

CommandOutcome SetDirection(
    EditorState& state, Direction direction, const FitContext& fit, UserPrompts& prompts)
{
    return SetNamedFormat(state, PageColumn::Direction, DirectionName(direction), fit, prompts);
}

CommandOutcome SetLineCount(
    EditorState& state, int lineCount, const FitContext& fit, UserPrompts& prompts)
{
    // Any count other than 2 becomes "1", so 0 or 3 also gives one line.
    return SetNamedFormat(state, PageColumn::Lines, lineCount == 2 ? "2" : "1", fit, prompts);
}

CommandOutcome SetBorder(
    EditorState& state, Border border, const FitContext& fit, UserPrompts& prompts)
{
    return SetNamedFormat(state, PageColumn::Border, BorderName(border), fit, prompts);
}

CommandOutcome SetFixedFont(
    EditorState& state, int fixedFontCode, const FitContext& fit, UserPrompts& prompts)
{
    const FixedFontInfo* font = FixedFontByCode(fixedFontCode);
    // An unknown code yields an empty outcome: no write, no message and no refresh.
    if (!font)
        return {};
    const std::string text = FixedFontDescriptor(*font);
    const bool twoMillimetres = font->code == 20 || font->code == 21;
    const RowCheck fits = FitCheck(PageColumn::Font, text, fit, kFontRefusedMessage);
    return ApplyToSelection(
        state, PageColumn::Font, text,
        [&](const PageView& page) -> const char* {
            // This test runs before the fit test, so a page failing both gets the message about
            // wide characters.
            if (twoMillimetres && HasWideChar(page[PageColumn::Content]))
                return k2mmWithWideCharMessage;
            return fits(page);
        },
        prompts);
}

std::optional<ChosenFont> FontDialogPreset(const EditorState& state)
{
    // Exactly one selected row is required, which also guarantees that the dereference of
    // FirstSelectedPage below has a value.
    if (state.pages.SelectedCount() != 1)
        return std::nullopt;
    const FontDescriptor font = ParseFontDescriptor((*FirstSelectedPage(state))[PageColumn::Font]);
    ChosenFont chosen;
    chosen.charSet = font.charSet;
    chosen.faceName = font.faceName;
    chosen.height = PixelHeightForPoints(font.pointSize, state.dpiY);
    // 700 is the one weight that ChosenFontDescriptor turns back into bold, so a bold font
    // survives the round trip; a weight of 600 or 900 would come back as not bold.
    chosen.weight = font.bold ? 700 : 400;
    chosen.italic = font.italic;
    chosen.underline = font.underline;
    chosen.strikeOut = font.strikeOut;
    return chosen;
}

std::string ChosenFontDescriptor(const ChosenFont& font, int dpiY)
{
    return TrueTypeFontDescriptor(font.charSet, font.faceName,
        PointsForPixelHeight(font.height, dpiY), font.weight == 700, font.italic, font.underline,
        font.strikeOut);
}

CommandOutcome SetChosenFont(EditorState& state, const std::optional<ChosenFont>& chosen,
    const FitContext& fit, UserPrompts& prompts)
{
    CommandOutcome outcome;
    // The page's own font given back (the dialog closed with OK untouched) changes nothing: a
    // fixed-font descriptor such as "0,Arial,8,b,3mm全" keeps its form.
    if (chosen && chosen != FontDialogPreset(state)) {
        const std::string text = ChosenFontDescriptor(*chosen, state.dpiY);
        // changedRows and refused are kept from this result, but refreshPreview is overwritten
        // below, so even a refused font refreshes the preview.
        outcome = ApplyToSelection(state, PageColumn::Font, text,
            FitCheck(PageColumn::Font, text, fit, kFontRefusedMessage), prompts);
    }
    // The preview follows the dialog whatever became of it.
    outcome.refreshPreview = state.pages.SelectedCount() > 0;
    return outcome;
}

LengthSpec LengthDialogPreset(const EditorState& state)
{
    const std::optional<PageView> page = FirstSelectedPage(state);
    return page ? ParseLengthSpec((*page)[PageColumn::Length]) : LengthSpec {};
}

std::string LengthDialogText(const EditorState& state, const std::optional<LengthSpec>& chosen)
{
    if (chosen)
        return FormatLengthSpec(*chosen);
    const std::optional<PageView> page = FirstSelectedPage(state);
    return page ? std::string((*page)[PageColumn::Length]) : std::string();
}

CommandOutcome SetLength(EditorState& state, const std::optional<LengthSpec>& chosen,
    const FitContext& fit, UserPrompts& prompts)
{
    // Without a selected page there is no text to fall back on; an empty one must not reach the
    // loop.
    if (!FirstSelectedPage(state))
        return {};
    // Formed before any row is written. When `chosen` is std::nullopt the first page's own length
    // is still checked and written to the whole selection, so closing the dialog can set the
    // modified flag.
    const std::string text = LengthDialogText(state, chosen);
    return ApplyToSelection(state, PageColumn::Length, text,
        FitCheck(PageColumn::Length, text, fit, kLengthRefusedMessage), prompts);
}

int RepeatDialogPreset(const EditorState& state)
{
    const std::optional<PageView> page = FirstSelectedPage(state);
    return page ? ParseFieldValue((*page)[PageColumn::Repeat], FieldKind::RepeatCount) : 1;
}

std::string RepeatDialogText(const EditorState& state, const std::optional<int>& chosen)
{
    if (chosen)
        return std::to_string(*chosen);
    const std::optional<PageView> page = FirstSelectedPage(state);
    return page ? std::string((*page)[PageColumn::Repeat]) : std::string();
}

CommandOutcome SetRepeatCount(EditorState& state, const std::optional<int>& chosen)
{
    CommandOutcome outcome;
    // Past this guard at least one row is selected, so the modified flag can be set below without
    // a further test.
    if (!FirstSelectedPage(state))
        return outcome;
    const std::string text = RepeatDialogText(state, chosen);
    const std::vector<size_t> rows = state.pages.SelectedRows();
    state.pages.SetColumn(rows, PageColumn::Repeat, text);
    state.modified = true;
    outcome.changedRows = rows.size();
    return outcome;
}

bool StoreCellEdit(EditorState& state, size_t row, PageColumn column, std::string text)
{
    if (row >= state.pages.size())
        return false;
    // Both texts are recorded before the cell is overwritten, since HandleCellEdit needs the old
    // one to undo the edit. They are recorded even when the text is unchanged; a row out of range
    // leaves the earlier record as it was.
    state.editedCell.previousText = state.pages.text(row, column);
    state.editedCell.newText = text;
    if (text == state.editedCell.previousText)
        return false;
    // The modified flag is left alone here; HandleCellEdit sets it once the edit is kept.
    state.pages.SetText(row, column, std::move(text));
    return true;
}

EditOutcome HandleCellEdit(
    EditorState& state, size_t row, PageColumn column, const FitContext& fit, UserPrompts& prompts)
{
    if (row >= state.pages.size())
        return {};
    const std::string newText = state.editedCell.newText;
    const std::string previousText = state.editedCell.previousText;
    // Undoes the edit: the cell gets its previous text back, the modified flag stays as it was and
    // no preview refresh is requested.
    const auto restore = [&](const char* message) {
        Refuse(state, prompts, message);
        state.pages.SetText(row, column, previousText);
        return EditOutcome { EditAction::Restored, false };
    };

    if (column == PageColumn::Content && HasWideChar(newText)
        && Names2mmFont(state.pages.text(row, PageColumn::Font)))
        return restore(kWideCharUnder2mmMessage);

    const FitResult result = FitTest(state.pages.page(row), column, newText, fit);
    if (result.fits) {
        // After StoreCellEdit the cell normally holds the new text already, so this writes only
        // when it does not.
        if (state.pages.text(row, column) != newText)
            state.pages.SetText(row, column, newText);
        state.modified = true;
        return { EditAction::Accepted, true };
    }
    // Only content can be cut and still make sense; half a font or length text would not, so the
    // other columns go back whole.
    if (column != PageColumn::Content)
        return restore(kFormatRefusedMessage);

    // The content is stored as the fit test returned it: cut when it was too long, unchanged
    // when it was too high or too wide across the tape (which cutting cannot mend).
    Refuse(state, prompts, kContentCutMessage);
    state.pages.SetText(row, column, result.content);
    // Typing "ABCDE" over "ABCD" where four characters fit gives "ABCD" again: the cell ends as it
    // began, so neither the modified flag nor the preview needs a change.
    if (result.content == previousText)
        return { EditAction::Shortened, false };
    state.modified = true;
    return { EditAction::Shortened, true };
}

} // namespace lumtrax
