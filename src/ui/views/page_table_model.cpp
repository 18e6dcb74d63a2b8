/*
 * Presents the core page list to Qt views without keeping a copy: reads go straight to the list,
 * and the only state held here is the announced column count and the kind of change under way. An
 * edit enters through setData, is stored by StoreCellEdit inside a history step, and comes back as
 * a list notification that becomes a model signal. Each list change is bracketed:
 * PagesAboutToChange opens the Qt announcement and PagesChanged must follow to close it. The list
 * must outlive the model, which observes it from constructor to destructor.
 */
#include "ui/views/page_table_model.h"

#include "core/document/edit_history.h"
#include "core/document/editor_state.h"
#include "core/document/format_commands.h"
#include "core/model/gbk.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_strings.h"

#include <QByteArray>

namespace lumtrax {

int RowIconIndex(const PageView& page)
{
    // A name that matches no border exactly counts as Border::None, so a misspelt cell still gets
    // an icon; the direction falls back to horizontal in the same way.
    const int border
        = static_cast<int>(ExactBorder(page[PageColumn::Border]).value_or(Border::None));
    const int direction = static_cast<int>(
        ExactDirection(page[PageColumn::Direction]).value_or(Direction::Horizontal));
    const int twoLines = page[PageColumn::Lines] == "2" ? 1 : 0;
    // Border 2, direction 1 and two lines give 2 + 6 + 18 = 26. Borders up to 5 and directions up
    // to 2 reach at most 5 + 12 + 18 = 35, which is where the limit below comes from.
    const int index = border + 6 * direction + 18 * twoLines;
    return index >= 36 ? 0 : index;
}

PageTableModel::PageTableModel(EditorState& state, EditHistory& history, QObject* parent)
    : QAbstractTableModel(parent)
    , state_(state)
    , pages_(state.pages)
    , history_(history)
{
    // Set without beginInsertColumns, since no view can be attached during construction.
    columns_ = WantedColumns();
    pages_.AddObserver(*this);
}

PageTableModel::~PageTableModel()
{
    pages_.RemoveObserver(*this);
}

QString PageTableModel::DisplayText(std::string_view gbk)
{
    bool ascii = true;
    for (char c : gbk) {
        // Where char is signed, a GBK lead byte such as 0xB0 is negative and would pass for ASCII
        // without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(gbk.data(), static_cast<qsizetype>(gbk.size()));
    return GbkToQString(gbk);
}

QString PageTableModel::ShownText(PageColumn column, std::string_view gbk)
{
    if (gbk.empty() || static_cast<unsigned char>(gbk.front()) < 0x80)
        return DisplayText(gbk); // no name of the system's begins with ASCII
    if (column == PageColumn::Length) {
        for (const LengthMode mode :
            { LengthMode::Automatic, LengthMode::Centred, LengthMode::LeftAligned }) {
            const std::string& name = LengthModeName(mode);
            // The mode's name is only a prefix here: it is translated, and whatever follows it in
            // the cell is appended as stored.
            if (gbk.starts_with(name))
                return CoreText(GbkToQString(name).toStdString())
                    + DisplayText(gbk.substr(name.size()));
        }
        return DisplayText(gbk);
    }
    // The whole cell must equal a name; a text that merely contains one is shown as stored.
    for (const std::string& name : DropDownItems(column))
        if (name == gbk)
            return CoreText(GbkToQString(name).toStdString());
    return DisplayText(gbk);
}

int PageTableModel::WantedColumns() const
{
    return pages_.ColumnsSetUp() || !pages_.empty() ? kPageColumnCount : 0;
}

void PageTableModel::ReconcileColumns()
{
    const int wanted = WantedColumns();
    if (wanted == columns_)
        return;
    if (wanted > columns_) {
        // Qt takes inclusive positions: going from 0 to 9 columns announces 0 to 8. The count may
        // change only between the begin and end calls, because views read columnCount in response
        // to them.
        beginInsertColumns(QModelIndex(), columns_, wanted - 1);
        columns_ = wanted;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), wanted, columns_ - 1);
        columns_ = wanted;
        endRemoveColumns();
    }
}

int PageTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows; Qt expects this of a table model.
    return parent.isValid() ? 0 : static_cast<int>(pages_.size());
}

int PageTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant PageTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes of another model and positions out of range, so the casts below cannot
    // produce a row or column the list lacks.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = static_cast<size_t>(index.row());
    const auto column = static_cast<PageColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        // Control bytes count for nothing on the label; shown as they are they would be
        // missing-glyph boxes, so the grid shows a blank for each.
        QString text = ShownText(column, pages_.text(row, column));
        for (QChar& c : text)
            if (c.unicode() < 0x20)
                c = QLatin1Char(' ');
        return text;
    }
    case Qt::EditRole:
        // Untranslated, unlike the display text: setData writes an EditRole string back as it is,
        // so a translated name would end up in the document.
        return DisplayText(pages_.text(row, column));
    case GbkTextRole: {
        const std::string_view text = pages_.text(row, column);
        // This constructor copies the bytes, so the result does not depend on the list's text
        // staying unchanged.
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }
    case IconIndexRole:
        if (column == PageColumn::Number)
            return RowIconIndex(pages_.page(row));
        return {};
    case SelectedRole:
        return pages_.IsSelected(row);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool PageTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    std::string text;
    if (role == Qt::EditRole) {
        // Converted before the history step is opened, so a text GBK cannot hold returns false
        // with nothing stored and no step begun.
        auto gbk = QStringToGbk(value.toString());
        if (!gbk)
            return false;
        text = std::move(*gbk);
    } else if (role == GbkTextRole) {
        text = value.toByteArray().toStdString();
    } else {
        return false;
    }
    // The list reports the new text through its observers (dataChanged); the edit handler
    // runs on the signal, here and now. An edit a command ends first is a step of its own.
    EditHistory::Scope step(history_, EditKind::EditCell, EditHistory::Scope::Joining::OwnStep);
    // `step` stays open until setData returns, so changes made by directly connected slots of
    // cellEdited fall within it. When StoreCellEdit returns false no signal goes out, yet the edit
    // still counts as accepted and true is returned.
    if (StoreCellEdit(state_, static_cast<size_t>(index.row()),
            static_cast<PageColumn>(index.column()), std::move(text)))
        Q_EMIT cellEdited(index.row(), index.column());
    return true;
}

QVariant PageTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
            return section + 1;
        return {};
    }
    if (section < 0 || section >= columns_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CoreText(PageColumnInfo(static_cast<PageColumn>(section)).header);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags PageTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The bound is tested first because PageColumnInfo is asked with a plain cast of the column
    // number.
    if (index.column() < kPageColumnCount
        && PageColumnInfo(static_cast<PageColumn>(index.column())).editor != EditorKind::None)
        return flags | Qt::ItemIsEditable;
    return flags;
}

// Must run while the list still has its old rows, as Qt requires of the begin calls. An update
// opens nothing, since it moves no rows, and is announced afterwards by PagesChanged.
void PageTableModel::PagesAboutToChange(const PageListChange& change)
{
    using Kind = PageListChange::Kind;
    pending_ = Pending::None;
    if (change.kind == Kind::Update)
        return;
    // Qt announces one range of rows at a time; scattered rows, or all of them, are a reset.
    const bool oneRange = change.rows.size() == 1;
    if (change.kind == Kind::Insert && oneRange) {
        const auto first = static_cast<int>(change.rows.front().first);
        pending_ = Pending::InsertRows;
        // The last position is inclusive: 2 rows inserted at 3 are announced as 3 to 4. Removal
        // below counts alike, but removing every row goes to the reset, where the column count can
        // change too.
        beginInsertRows(
            QModelIndex(), first, first + static_cast<int>(change.rows.front().count) - 1);
    } else if (change.kind == Kind::Remove && oneRange
        && change.rows.front().count < pages_.size()) {
        const auto first = static_cast<int>(change.rows.front().first);
        pending_ = Pending::RemoveRows;
        beginRemoveRows(
            QModelIndex(), first, first + static_cast<int>(change.rows.front().count) - 1);
    } else {
        pending_ = Pending::Reset;
        beginResetModel();
    }
}

void PageTableModel::PagesChanged(const PageListChange& change)
{
    switch (pending_) {
    case Pending::InsertRows:
        endInsertRows();
        break;
    case Pending::RemoveRows:
        endRemoveRows();
        break;
    case Pending::Reset:
        // Taken over before endResetModel, because views read the new column count as soon as the
        // reset ends. They then reread everything, so no dataChanged is needed.
        columns_ = WantedColumns();
        endResetModel();
        pending_ = Pending::None;
        return;
    case Pending::None:
        break;
    }
    pending_ = Pending::None;
    if (columns_ == 0 || pages_.empty() || change.rows.empty())
        return;
    const int last = static_cast<int>(pages_.size()) - 1;
    if (change.kind == PageListChange::Kind::Update) {
        // One signal for the whole stretch: the views repaint what they show of it.
        const int top = static_cast<int>(change.rows.front().first);
        // Changed rows 2 to 3 and 7 give one signal for 2 to 7, the untouched rows between
        // included. This relies on the ranges being in ascending order.
        const int bottom = static_cast<int>(change.rows.back().end()) - 1;
        Q_EMIT dataChanged(index(top, static_cast<int>(change.columns.First())),
            index(std::min(bottom, last), static_cast<int>(change.columns.Last())));
    }
}

void PageTableModel::ColumnsSetUpChanged()
{
    // Within a reset the column count follows with the reset's end.
    if (pending_ != Pending::Reset)
        ReconcileColumns();
}

// No dataChanged is emitted for SelectedRole; whoever paints the selection has to repaint on this
// signal.
void PageTableModel::SelectionChanged()
{
    Q_EMIT coreSelectionChanged();
}

} // namespace lumtrax
