#pragma once

// The history of a document's changes, for undo and redo. It watches the one write path (every
// change of the page list) and the header values the label file keeps with the pages (material,
// diameter, print mode), and keeps each step as what it changed: the texts a rewrite replaced,
// the rows an insertion added or a removal took, the header values before, never a copy of the
// document. One step is one user action: every change made while a Scope is open.
//
// Undo and redo put the document back exactly, select the pages the step changed and set the
// modified flag: it is clear in the state last saved (or opened) and set in any other, as far as
// the steps between change pages. A change of the header alone leaves the flag as it is, as
// the print settings command does.
//
// The history holds at most `Limits::steps` steps and `Limits::bytes` of memory; the oldest
// steps go first.

#include "core/document/editor_state.h"
#include "core/document/text_runs.h"
#include "core/model/page_list.h"
#include "core/model/print_settings.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace lumtrax {

// What a step did, named in the menu ("撤销 删除页面").
enum class EditKind : int {
    Change, // a change made outside any named step
    EditCell,
    Font,
    Spacing,
    Direction,
    Lines,
    Border,
    Length,
    Repeat,
    InsertPage,
    InsertSeries,
    DeletePages,
    DeleteAll,
    MovePage,
    Cut,
    Paste,
    PasteAsPages,
    Import,
    ImportTable,
    PrintSettings,
    // Opening a file: a read that replaces the pages starts a new history; one that fails after
    // applying the file's header values is a step.
    Open,
};
inline constexpr int kEditKindCount = static_cast<int>(EditKind::Open) + 1;

// The short name of a kind of step, in Chinese (UTF-8): "删除页面", "设置字体" ... (Localized()
// gives it in the interface's language).
const char* EditKindName(EditKind kind);

class EditHistory : private PageListObserver
{
public:
    struct Limits
    {
        size_t steps = 1000;
        size_t bytes = size_t { 256 } << 20;
    };

    // Watches `state.pages` and `state.printSettings` until it goes.
    explicit EditHistory(EditorState& state, Limits limits);
    explicit EditHistory(EditorState& state);
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // One user action. Every change made while the outermost scope is open is one step of its
    // kind; a scope opened inside another joins it, unless it is an own step: then the changes
    // so far are a step of the outer kind, those inside the own scope a step of its kind, and
    // the outer scope goes on with a new step (an in-place edit that a command ends first).
    // A step that changes nothing is not kept.
    class Scope
    {
    public:
        enum class Joining { Join, OwnStep };
        Scope(EditHistory& history, EditKind kind, Joining joining = Joining::Join);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EditHistory& history_;
        Joining joining_;
    };

    // Changes made while it is open are not recorded, and the history starts anew at both ends
    // (New replacing the document, where keeping the pages it drops would be of no use).
    class Discard
    {
    public:
        explicit Discard(EditHistory& history);
        ~Discard();
        Discard(const Discard&) = delete;
        Discard& operator=(const Discard&) = delete;

    private:
        EditHistory& history_;
    };

    bool CanUndo() const { return scopeSteps_.empty() && position_ > 0; }
    bool CanRedo() const { return scopeSteps_.empty() && position_ < steps_.size(); }
    std::optional<EditKind> UndoKind() const;
    std::optional<EditKind> RedoKind() const;

    struct Outcome
    {
        std::optional<size_t> shownRow; // the first row selected, to be scrolled into view
        bool headerChanged = false; // material, diameter or mode: the picture follows
    };
    // Nothing when there is nothing to undo (redo) or a scope is open.
    std::optional<Outcome> Undo();
    std::optional<Outcome> Redo();

    // A new history from the document as it stands (a file opened, a new document).
    void Clear();

    size_t UndoCount() const { return position_; }
    size_t RedoCount() const { return steps_.size() - position_; }
    // The memory the kept steps hold, their texts at their capacities.
    size_t MemoryBytes() const { return bytes_; }

private:
    using Spans = std::vector<RowSpan>;

    struct Header
    {
        PrintMode printMode = PrintMode::Text;
        int material = 0;
        int diameterIndex = 0;
        int diameterTenths = 0;
        bool operator==(const Header&) const = default;
    };

    // One change of the page list. It holds what is not in the list now: before an undo the
    // old texts or the removed rows, after it the new ones, so that undo and redo are the same
    // exchange.
    struct Record
    {
        enum class Kind {
            Cells, // texts of `columns` in the rows of `spans`
            Rows, // the rows of `spans`, in the list while `present`
            Replace, // every row: `otherRows` rows in `texts` took the place of the list's
        };
        Kind kind = Kind::Cells;
        Spans spans;
        PageColumns columns;
        bool present = false;
        bool inserted = false; // Rows: recorded from an insertion
        size_t otherRows = 0;
        std::array<TextRuns, kPageColumnCount> texts;
    };

    struct Step
    {
        EditKind kind = EditKind::Change;
        std::vector<Record> records;
        std::optional<Header> header; // the header values not in the settings now
        std::optional<bool> columnsSetUp; // the list's columns-set-up state not in it now
        size_t bytes = 0;
        bool ChangesPages() const { return !records.empty() || columnsSetUp; }
    };

    class Selection;

    void PagesAboutToChange(const PageListChange& change) override;
    void PagesChanged(const PageListChange& change) override;
    void ColumnsSetUpChanged() override;

    bool Recording() const { return !replaying_ && discarding_ == 0; }
    void Begin(EditKind kind, Scope::Joining joining);
    void End(Scope::Joining joining);
    void StartStep(EditKind kind);
    void CommitStep();
    void Keep(Step step);
    void Trim();
    // A clear modified flag says the document stands as last saved.
    void NoteSaved();
    bool ModifiedAt(size_t position) const;
    Header CurrentHeader() const;
    void SetHeader(const Header& header);
    std::optional<Outcome> Exchange(Step& step, bool forward);
    void Apply(Record& record, Selection& selection);
    // True when the step only rewrote cells and each holds the text it had before.
    bool CellsAsTheyWere(const Step& step) const;
    size_t BytesOf(const Step& step) const;

    EditorState& state_;
    PageList& pages_;
    Limits limits_;
    std::deque<Step> steps_;
    size_t position_ = 0; // steps done; those behind it can be redone
    std::optional<size_t> saved_; // the position of the saved state, while it can be reached
    size_t bytes_ = 0;

    // The step being recorded.
    Step open_;
    bool stepOpen_ = false;
    bool implicit_ = false; // opened by a change made outside any scope
    Header baseline_; // the header values and the columns state when the step began
    bool baselineColumns_ = false;
    // For each open scope, the kind of the step it records into.
    std::vector<EditKind> scopeSteps_;
    int discarding_ = 0;
    bool replaying_ = false;
};

} // namespace lumtrax
