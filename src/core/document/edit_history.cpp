/*
 * Records the changes of a page list as steps and replays them for undo and redo. The list
 * announces a change before it is made; the history captures into the open step what is about to
 * vanish, and committing moves that step behind the ones already done. Undo and Redo move
 * `position_` and pass one step to Exchange, which swaps the step's contents with the document's,
 * so the same record then serves the opposite direction. The span helpers carry selected rows
 * through the replayed changes and rely on spans that ascend and do not overlap.
 */
#include "core/document/edit_history.h"

#include "core/model/interface_text.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace lumtrax {

namespace {

// Indexed by the value of EditKind, so the order must match the enum's. A name too many does not
// compile, but one too few leaves a null pointer at the end.
constexpr const char* kEditKindNames[kEditKindCount] = {
    UserText("Core", "修改"),
    UserText("Core", "编辑单元格"),
    UserText("Core", "设置字体"),
    UserText("Core", "设置间距"),
    UserText("Core", "设置方向"),
    UserText("Core", "设置行数"),
    UserText("Core", "设置边框"),
    UserText("Core", "设置长度"),
    UserText("Core", "设置次数"),
    UserText("Core", "插入页面"),
    UserText("Core", "插入序列页面"),
    UserText("Core", "删除页面"),
    UserText("Core", "删除所有页"),
    UserText("Core", "移动页面"),
    UserText("Core", "剪切"),
    UserText("Core", "粘贴"),
    UserText("Core", "粘贴为新页面"),
    UserText("Core", "导入"),
    UserText("Core", "导入表格"),
    UserText("Core", "打印设置"),
    UserText("Core", "打开文件"),
};

using Spans = std::vector<RowSpan>;

// Appends a span, joining it to the last one when they touch or overlap.
void Push(Spans& spans, RowSpan span)
{
    // Spans must arrive in ascending order of `first`, since only the last one is looked at. {2,
    // 3} followed by {5, 1} touches it and becomes {2, 4}; the maximum of the ends keeps a span
    // lying inside the last one from shortening it.
    if (span.count == 0)
        return;
    if (!spans.empty() && spans.back().end() >= span.first) {
        RowSpan& last = spans.back();
        last.count = std::max(last.end(), span.end()) - last.first;
        return;
    }
    spans.push_back(span);
}

// Merges two ascending lists by first row; Push joins what overlaps across them.
Spans Union(const Spans& a, const Spans& b)
{
    Spans out;
    out.reserve(a.size() + b.size());
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i].first < b[j].first))
            Push(out, a[i++]);
        else
            Push(out, b[j++]);
    }
    return out;
}

// Rows counted before an insertion, counted after it; `inserted` are the new rows' positions.
Spans ShiftForInsert(const Spans& rows, const Spans& inserted)
{
    Spans out;
    out.reserve(rows.size() + inserted.size());
    size_t k = 0;
    size_t before = 0; // new rows in front of the stretch being mapped
    for (const RowSpan& span : rows) {
        size_t first = span.first;
        while (first < span.end()) {
            // `inserted` counts rows after the insertion, so subtracting the new rows already
            // passed gives the old position of the next gap. For rows {0, 4} and inserted {2, 1},
            // the stretch 0 to 1 stays, then `before` becomes 1 and old rows 2 and 3 map to {3,
            // 2}. `k` and `before` carry over from span to span, which is why `rows` must ascend.
            while (k < inserted.size() && inserted[k].first - before <= first)
                before += inserted[k++].count;
            const size_t gapEnd = k < inserted.size() ? inserted[k].first - before
                                                      : std::numeric_limits<size_t>::max();
            const size_t end = std::min(span.end(), gapEnd);
            Push(out, { first + before, end - first });
            first = end;
        }
    }
    return out;
}

// Rows counted before a removal, counted after it; removed rows drop out.
Spans ShiftForRemove(const Spans& rows, const Spans& removed)
{
    Spans out;
    out.reserve(rows.size());
    size_t k = 0;
    size_t before = 0; // removed rows in front of the stretch being mapped
    for (const RowSpan& span : rows) {
        size_t first = span.first;
        while (first < span.end()) {
            while (k < removed.size() && removed[k].end() <= first)
                before += removed[k++].count;
            // The stretch starts inside a removed span: jump to that span's end without output.
            // With rows {1, 5} and removed {2, 2}, row 1 stays, rows 2 and 3 are skipped, and rows
            // 4 and 5 become 2 and 3; Push joins the result to {1, 3}.
            if (k < removed.size() && removed[k].first <= first) {
                first = std::min(span.end(), removed[k].end());
                continue;
            }
            const size_t end
                = k < removed.size() ? std::min(span.end(), removed[k].first) : span.end();
            Push(out, { first - before, end - first });
            first = end;
        }
    }
    return out;
}

// A position between rows after a removal: removed rows before it no longer count.
size_t PositionAfterRemove(size_t position, const Spans& removed)
{
    size_t before = 0;
    for (const RowSpan& span : removed) {
        if (span.first >= position)
            break;
        // A removed span that straddles the position counts only up to it. Position 6 with {2, 2}
        // and {5, 3} removed loses 2 + 1 rows and becomes 3.
        before += std::min(span.end(), position) - span.first;
    }
    return position - before;
}

// The spans are counted after the insertion, so the position grows as they are passed: 3 with {1,
// 2} and {5, 1} becomes 5, then 6. Rows inserted exactly at the position end up before it.
size_t PositionAfterInsert(size_t position, const Spans& inserted)
{
    for (const RowSpan& span : inserted) {
        if (span.first > position)
            break;
        position += span.count;
    }
    return position;
}

// The rows come out ascending, so the first element is the topmost row, which SelectIn relies on.
std::vector<size_t> RowsOf(const Spans& spans)
{
    std::vector<size_t> rows;
    size_t count = 0;
    for (const RowSpan& span : spans)
        count += span.count;
    rows.reserve(count);
    for (const RowSpan& span : spans)
        for (size_t row = span.first; row < span.end(); ++row)
            rows.push_back(row);
    return rows;
}

using Texts = std::array<TextRuns, kPageColumnCount>;

void ShrinkToFit(Texts& texts)
{
    for (TextRuns& runs : texts)
        runs.ShrinkToFit();
}

// The texts of `columns` in the rows of `spans`, row by row: a row is read while it is at hand.
Texts CaptureCells(const PageList& pages, const Spans& spans, PageColumns columns)
{
    // Each text is found again by its running number over all spans, not by its row: for spans {2,
    // 2} and {7, 1}, index 2 is row 7. Columns not asked for keep empty runs.
    Texts texts;
    PageColumn wanted[kPageColumnCount];
    size_t count = 0;
    for (PageColumn column : kPageTextColumns)
        if (columns.Contains(column))
            wanted[count++] = column;
    for (const RowSpan& span : spans) {
        for (size_t row = span.first; row < span.end(); ++row) {
            const PageView page = pages.page(row);
            for (size_t i = 0; i < count; ++i)
                texts[ColumnIndex(wanted[i])].Append(page[wanted[i]]);
        }
    }
    ShrinkToFit(texts);
    return texts;
}

// The views have no slot for column index 0, hence the minus one. The row count is passed in
// separately and must match the number of texts captured.
PageStore StoreOf(const Texts& texts, size_t count)
{
    PageStore pages;
    for (size_t i = 0; i < count; ++i) {
        PageTextViews views;
        for (PageColumn column : kPageTextColumns)
            views[ColumnIndex(column) - 1] = texts[ColumnIndex(column)].At(i);
        pages.Append(views);
    }
    return pages;
}

// Hands captured texts back to the page list under the running number CaptureCells gave them. It
// keeps a reference only, so the texts must stay unchanged until the list call that reads them has
// returned.
class RunsCellTexts : public CellTexts
{
public:
    explicit RunsCellTexts(const Texts& texts)
        : texts_(texts)
    { }
    std::string_view Text(size_t index, PageColumn column) const override
    {
        return texts_[ColumnIndex(column)].At(index);
    }

private:
    const Texts& texts_;
};

// Only the last span starting at or before the row can hold it, so one binary search is enough,
// provided the spans ascend without overlap. For {2, 3} and {8, 1}, row 5 is checked against the
// end of the first, 5, and is not covered.
bool Covers(const Spans& spans, size_t row)
{
    const auto after = std::upper_bound(spans.begin(), spans.end(), row,
        [](size_t value, const RowSpan& span) { return value < span.first; });
    return after != spans.begin() && row < std::prev(after)->end();
}

} // namespace

const char* EditKindName(EditKind kind)
{
    // A negative value turns into a huge index and gets the empty name too.
    const auto index = static_cast<size_t>(kind);
    return index < std::size(kEditKindNames) ? kEditKindNames[index] : "";
}

// The rows an undo or redo changed, followed through the changes after them, and where rows
// went when none is left to show.
class EditHistory::Selection
{
public:
    void Rewritten(const Spans& spans) { touched_ = Union(touched_, spans); }
    void Inserted(const Spans& spans)
    {
        // Rows already touched are renumbered first, because `spans` is counted in the list after
        // the insertion.
        touched_ = Union(ShiftForInsert(touched_, spans), spans);
        if (gap_)
            gap_ = PositionAfterInsert(*gap_, spans);
    }
    void Removed(const Spans& spans, bool showRowBefore)
    {
        touched_ = ShiftForRemove(touched_, spans);
        if (gap_) {
            gap_ = PositionAfterRemove(*gap_, spans);
        } else if (!spans.empty()) {
            // Rows taken out of an insertion: the page before them; rows deleted again: the
            // page that followed the last of them, as the delete command selects it.
            showRowBefore_ = showRowBefore;
            // The gap is set by the first removal only; later changes just move it. Removing {3,
            // 2} gives gap 3 either way: with `showRowBefore` row 2 is shown, otherwise row 3,
            // which was row 5 before.
            gap_ = showRowBefore ? PositionAfterRemove(spans.front().first, spans)
                                 : PositionAfterRemove(spans.back().end(), spans);
        }
    }
    // Earlier positions mean nothing once every row is replaced. With no rows at all, Push drops
    // the span and SelectIn leaves the selection alone.
    void All(size_t rows)
    {
        touched_.clear();
        Push(touched_, { 0, rows });
        gap_.reset();
    }

    // Selects and focuses the rows; returns the first, or nothing when the selection stays.
    std::optional<size_t> SelectIn(PageList& pages) const
    {
        // Touched rows win over the gap, so a neighbour of removed rows is shown only if no
        // changed row remains. The clamp covers a removal at the end of the list, where the gap
        // equals the row count.
        std::vector<size_t> rows;
        if (!touched_.empty()) {
            rows = RowsOf(touched_);
        } else if (gap_ && !pages.empty()) {
            const size_t row = showRowBefore_ && *gap_ > 0 ? *gap_ - 1 : *gap_;
            rows.push_back(std::min(row, pages.size() - 1));
        } else {
            return std::nullopt;
        }
        pages.SelectOnly(rows);
        pages.SetFocused(rows.front(), true);
        return rows.front();
    }

private:
    Spans touched_;
    std::optional<size_t> gap_;
    bool showRowBefore_ = false;
};

// ---- the history ----

EditHistory::EditHistory(EditorState& state, Limits limits)
    : state_(state)
    , pages_(state.pages)
    , limits_(limits)
{
    baseline_ = CurrentHeader();
    NoteSaved();
    // Registered last, when the baseline and the saved position are in place.
    pages_.AddObserver(*this);
}

EditHistory::EditHistory(EditorState& state)
    : EditHistory(state, Limits {})
{ }

EditHistory::~EditHistory()
{
    // The page list must still exist here, so the editor state has to outlive the history.
    pages_.RemoveObserver(*this);
}

std::optional<EditKind> EditHistory::UndoKind() const
{
    if (!CanUndo())
        return std::nullopt;
    return steps_[position_ - 1].kind;
}

std::optional<EditKind> EditHistory::RedoKind() const
{
    if (!CanRedo())
        return std::nullopt;
    return steps_[position_].kind;
}

EditHistory::Header EditHistory::CurrentHeader() const
{
    const PrintSettings& settings = state_.printSettings;
    return { settings.printMode, settings.material, settings.diameterIndex,
        settings.diameterTenths };
}

void EditHistory::SetHeader(const Header& header)
{
    PrintSettings& settings = state_.printSettings;
    settings.printMode = header.printMode;
    settings.material = header.material;
    settings.diameterIndex = header.diameterIndex;
    settings.diameterTenths = header.diameterTenths;
}

// A save is not reported to the history; it shows only as a clear modified flag. This therefore
// has to run before `position_` moves, or the saved state would be tied to the wrong position.
// While the flag is set, the earlier saved position stands.
void EditHistory::NoteSaved()
{
    if (!state_.modified)
        saved_ = position_;
}

bool EditHistory::ModifiedAt(size_t position) const
{
    if (!saved_)
        return true;
    // Steps between the two positions are checked whichever side the saved state is on: saved at 3
    // and now at 5 looks at steps 3 and 4. If both changed only the header, the document counts as
    // unmodified.
    const size_t from = std::min(position, *saved_);
    const size_t to = std::max(position, *saved_);
    for (size_t i = from; i < to; ++i)
        if (steps_[i].ChangesPages())
            return true;
    return false;
}

// ---- scopes ----

EditHistory::Scope::Scope(EditHistory& history, EditKind kind, Joining joining)
    : history_(history)
    , joining_(joining)
{
    history_.Begin(kind, joining_);
}

EditHistory::Scope::~Scope()
{
    history_.End(joining_);
}

EditHistory::Discard::Discard(EditHistory& history)
    : history_(history)
{
    // Cleared on opening to free the old steps, and again on closing so that the baseline is the
    // new document. A counter instead of a flag lets these objects nest.
    history_.Clear();
    ++history_.discarding_;
}

EditHistory::Discard::~Discard()
{
    --history_.discarding_;
    history_.Clear();
}

void EditHistory::Begin(EditKind kind, Scope::Joining joining)
{
    if (scopeSteps_.empty()) {
        StartStep(kind);
    } else if (joining == Scope::Joining::OwnStep) {
        CommitStep();
        StartStep(kind);
    } else {
        // A joining scope stores the kind of the step it records into, not its own. When an own
        // step nested in it ends, End can then resume the right kind from the back of the stack.
        kind = scopeSteps_.back();
    }
    scopeSteps_.push_back(kind);
}

void EditHistory::End(Scope::Joining joining)
{
    assert(!scopeSteps_.empty());
    // Popped first, so that `back()` below is the surrounding scope's kind. An own DeletePages
    // step inside an EditCell scope is committed here, and a fresh EditCell step takes the changes
    // that follow.
    scopeSteps_.pop_back();
    if (scopeSteps_.empty()) {
        CommitStep();
    } else if (joining == Scope::Joining::OwnStep) {
        CommitStep();
        StartStep(scopeSteps_.back());
    }
}

void EditHistory::StartStep(EditKind kind)
{
    // Must come before any change of this step, while a clear flag still refers to the state at
    // `position_`.
    NoteSaved();
    open_ = Step {};
    open_.kind = kind;
    stepOpen_ = true;
    baseline_ = CurrentHeader();
    baselineColumns_ = pages_.ColumnsSetUp();
}

void EditHistory::CommitStep()
{
    if (!stepOpen_)
        return;
    stepOpen_ = false;
    implicit_ = false;
    // The step stores the values from before it, which are the ones no longer in the document, as
    // Exchange expects.
    if (baseline_ != CurrentHeader())
        open_.header = baseline_;
    if (baselineColumns_ != pages_.ColumnsSetUp())
        open_.columnsSetUp = baselineColumns_;
    // A format the pages already had, an edit refused and put back: nothing to take back.
    if (CellsAsTheyWere(open_))
        open_.records.clear();
    // A step whose records were dropped is still kept if the header differs.
    if (open_.ChangesPages() || open_.header)
        Keep(std::move(open_));
    open_ = Step {};
    // After a step of the header alone the flag may still be clear; the saved position then moves
    // up to include that step.
    NoteSaved();
}

void EditHistory::Keep(Step step)
{
    // A new step ends the steps that could be redone.
    while (steps_.size() > position_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    // The saved state lay among the steps just dropped. Saved at 5, undone to 3 and edited twice,
    // the history is at position 5 again but with other contents, so the old mark must not
    // survive.
    if (saved_ && *saved_ > position_)
        saved_.reset();
    step.bytes = BytesOf(step);
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    ++position_;
    // Runs after the step is counted; a step that alone exceeds the byte limit is dropped again at
    // once and cannot be undone.
    Trim();
}

void EditHistory::Trim()
{
    while (!steps_.empty() && (steps_.size() > limits_.steps || bytes_ > limits_.bytes)) {
        // Dropping the oldest step shifts all positions down by one: a saved position of 5 becomes
        // 4, while one of 0 is lost, as nothing leads back to that state any more.
        if (position_ > 0) {
            bytes_ -= steps_.front().bytes;
            steps_.pop_front();
            --position_;
            if (saved_)
                saved_ = *saved_ > 0 ? std::optional<size_t>(*saved_ - 1) : std::nullopt;
        } else {
            // Everything has been undone, so the front step is the next to redo and has to stay;
            // the steps furthest ahead go first. This can happen because undoing an insertion
            // makes its step grow by the removed texts.
            bytes_ -= steps_.back().bytes;
            steps_.pop_back();
            if (saved_ && *saved_ > steps_.size())
                saved_.reset();
        }
    }
}

void EditHistory::Clear()
{
    steps_.clear();
    position_ = 0;
    bytes_ = 0;
    saved_.reset();
    // An open step and its scopes stay open; only what it recorded so far is dropped, and the
    // baselines below are taken anew so that it starts from the document as it is now.
    open_.records.clear();
    baseline_ = CurrentHeader();
    baselineColumns_ = pages_.ColumnsSetUp();
    NoteSaved();
}

bool EditHistory::CellsAsTheyWere(const Step& step) const
{
    // Steps of many rewrites are left as they are: comparing them would cost more than they do.
    constexpr size_t kMostRecords = 16;
    if (step.records.empty() || step.records.size() > kMostRecords)
        return false;
    // Only cell rewrites leave rows where they are, so that a row number means the same page in
    // all records and in the list now.
    for (const Record& record : step.records)
        if (record.kind != Record::Kind::Cells)
            return false;
    // A cell's text before the step is the one the first record that touched it holds.
    for (size_t i = 0; i < step.records.size(); ++i) {
        const Record& record = step.records[i];
        for (PageColumn column : kPageTextColumns) {
            if (!record.columns.Contains(column))
                continue;
            const TextRuns& before = record.texts[ColumnIndex(column)];
            size_t index = 0;
            for (const RowSpan& span : record.spans) {
                // `index` has to advance for skipped rows too, since it numbers the texts of this
                // record.
                for (size_t row = span.first; row < span.end(); ++row, ++index) {
                    const bool earlier = std::any_of(step.records.begin(),
                        step.records.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const Record& other) {
                            return other.columns.Contains(column) && Covers(other.spans, row);
                        });
                    // If one record turned A into B and a later one B into A, the first holds A
                    // and matches the list. The second holds B, which would wrongly count as a
                    // change, so it is not compared.
                    if (!earlier && before.At(index) != pages_.text(row, column))
                        return false;
                }
            }
        }
    }
    return true;
}

// Capacities are counted, not sizes, because they are what the memory limit is about. The result
// changes with each exchange and has to be computed again then.
size_t EditHistory::BytesOf(const Step& step) const
{
    size_t bytes = sizeof(Step) + step.records.capacity() * sizeof(Record);
    for (const Record& record : step.records) {
        bytes += record.spans.capacity() * sizeof(RowSpan);
        for (const TextRuns& runs : record.texts)
            bytes += runs.MemoryBytes();
    }
    return bytes;
}

// ---- recording ----

void EditHistory::PagesAboutToChange(const PageListChange& change)
{
    using Kind = PageListChange::Kind;
    // The list still holds the old contents here, the last moment at which they can be captured.
    // Changes made by undo and redo themselves are left out.
    if (!Recording())
        return;
    // The page numbers follow from the positions; they come right again on undo.
    if (change.kind == Kind::Update && change.columns == PageColumns { PageColumn::Number })
        return;
    if (change.kind == Kind::Reset && stepOpen_ && open_.kind == EditKind::Open) {
        // The pages of a file opened take the place of the document: a new history begins.
        Clear();
        return;
    }
    // A change outside any scope opens a step of its own, which PagesChanged commits as soon as
    // the change is done.
    if (!stepOpen_) {
        StartStep(EditKind::Change);
        implicit_ = true;
    }
    Record record;
    record.spans = change.rows;
    switch (change.kind) {
    case Kind::Update:
        record.kind = Record::Kind::Cells;
        record.columns = change.columns.Without(PageColumn::Number);
        record.texts = CaptureCells(pages_, change.rows, record.columns);
        break;
    case Kind::Insert:
        record.kind = Record::Kind::Rows;
        // No texts are captured: the new rows will be in the list, and the first undo fetches them
        // from there.
        record.present = true;
        record.inserted = true;
        break;
    case Kind::Remove:
        record.kind = Record::Kind::Rows;
        record.texts = CaptureCells(pages_, change.rows, PageColumns::PageTexts());
        break;
    case Kind::Reset:
        record.kind = Record::Kind::Replace;
        // The count is still that of the old pages, whose place is about to be taken.
        record.otherRows = pages_.size();
        record.texts = CaptureCells(pages_, { { 0, pages_.size() } }, PageColumns::PageTexts());
        break;
    }
    record.spans.shrink_to_fit();
    open_.records.push_back(std::move(record));
}

void EditHistory::PagesChanged(const PageListChange&)
{
    // Steps opened by a scope are left open; they end with the scope.
    if (Recording() && implicit_ && scopeSteps_.empty())
        CommitStep();
}

void EditHistory::ColumnsSetUpChanged()
{
    // Within a step the state it began with is kept; outside any, this is a step of its own.
    if (!Recording() || stepOpen_)
        return;
    StartStep(EditKind::Change);
    // The notice comes after the change, so StartStep has taken the new state as the baseline. The
    // old one is its opposite, and without this line CommitStep would see no difference and keep
    // nothing.
    baselineColumns_ = !pages_.ColumnsSetUp();
    CommitStep();
}

// ---- undo and redo ----

std::optional<EditHistory::Outcome> EditHistory::Undo()
{
    if (!CanUndo())
        return std::nullopt;
    // Catches a save made since the last step, before the position moves away from it.
    NoteSaved();
    // `position_` counts the steps done, so after the decrement it is the index of the step to
    // undo: at 3, step 2.
    --position_;
    return Exchange(steps_[position_], false);
}

std::optional<EditHistory::Outcome> EditHistory::Redo()
{
    if (!CanRedo())
        return std::nullopt;
    NoteSaved();
    // The step to redo sits at the old position, one below the new one.
    ++position_;
    return Exchange(steps_[position_ - 1], true);
}

std::optional<EditHistory::Outcome> EditHistory::Exchange(Step& step, bool forward)
{
    Outcome outcome;
    const bool columnsNow = pages_.ColumnsSetUp();
    // Keeps the list's notices from being recorded as new steps. It is cleared only after the
    // inner block, so that the batch has ended by then.
    replaying_ = true;
    {
        PageList::Batch batch(pages_);
        Selection selection;
        if (forward) {
            for (Record& record : step.records)
                Apply(record, selection);
        } else {
            // Each record's rows are counted in the list as it stood at that change, so undo has
            // to take the later changes back first.
            for (auto record = step.records.rbegin(); record != step.records.rend(); ++record)
                Apply(*record, selection);
        }
        // Done after the records, since the columns can only go once undoing has emptied the list.
        // `columnsNow` was read before them and is the state the opposite exchange restores.
        if (step.columnsSetUp) {
            // The state the step began (or ended) with; a list without columns is empty.
            if (*step.columnsSetUp)
                pages_.SetUpColumns();
            else if (pages_.empty())
                pages_.RemoveAll();
            step.columnsSetUp = columnsNow;
        }
        if (step.header) {
            const Header now = CurrentHeader();
            SetHeader(*step.header);
            step.header = now;
            outcome.headerChanged = true;
        }
        outcome.shownRow = selection.SelectIn(pages_);
    }
    replaying_ = false;
    // The exchange changed what the step holds, so its old size is taken out of the total and the
    // new one added.
    bytes_ -= step.bytes;
    step.bytes = BytesOf(step);
    bytes_ += step.bytes;
    state_.modified = ModifiedAt(position_);
    // May drop the very step just exchanged, so `step` must not be used after this.
    Trim();
    return outcome;
}

void EditHistory::Apply(Record& record, Selection& selection)
{
    switch (record.kind) {
    case Record::Kind::Cells: {
        // The present texts are read before they are overwritten, and stored only after the list
        // has read the old ones from the record.
        Texts now = CaptureCells(pages_, record.spans, record.columns);
        pages_.RewriteCells(record.spans, record.columns, RunsCellTexts(record.texts));
        record.texts = std::move(now);
        selection.Rewritten(record.spans);
        break;
    }
    case Record::Kind::Rows:
        if (record.present) {
            // Rows in the list are taken out and their texts kept; otherwise they are put back and
            // the texts released. An insertion starts out present and a removal absent, so the
            // first undo of either goes the right way.
            record.texts = CaptureCells(pages_, record.spans, PageColumns::PageTexts());
            pages_.RemoveRows(RowsOf(record.spans));
            // `inserted` tells undoing an insertion from redoing a removal, which show different
            // neighbours.
            selection.Removed(record.spans, record.inserted);
        } else {
            pages_.InsertRows(record.spans, RunsCellTexts(record.texts));
            record.texts = Texts {};
            selection.Inserted(record.spans);
        }
        record.present = !record.present;
        break;
    case Record::Kind::Replace: {
        // Taken before ReplaceAll, since the list's size afterwards is that of the restored pages.
        const size_t count = pages_.size();
        Texts now = CaptureCells(pages_, { { 0, count } }, PageColumns::PageTexts());
        pages_.ReplaceAll(StoreOf(record.texts, record.otherRows));
        record.texts = std::move(now);
        record.otherRows = count;
        selection.All(pages_.size());
        break;
    }
    }
}

} // namespace lumtrax
