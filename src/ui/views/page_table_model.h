#pragma once

// The item model of the page grid: a table over the core PageList, nine columns (none while
// the list's columns are not set up and it has no rows), display texts converted from GBK.
// It is one of the PageList's observers and turns its notifications into the model's signals,
// so the rows live only in the core list and the grid scrolls through any number of them.
// The cells that have an in-place editor are editable, and setData is the one way an edit
// reaches the document.

#include "core/model/page_list.h"

#include <QAbstractTableModel>

namespace lumtrax {

struct EditorState;
class EditHistory;

class PageTableModel : public QAbstractTableModel, private PageListObserver
{
    Q_OBJECT
    // How the model announces the change under way.
    enum class Pending { None, InsertRows, RemoveRows, Reset };

public:
    // Roles beyond Qt's own.
    enum Role {
        IconIndexRole = Qt::UserRole + 1, // int: the row icon (column 0)
        SelectedRole, // bool: the core selected flag of the row
        GbkTextRole, // QByteArray: the cell's GBK bytes
    };

    // Each edit that setData stores, with what its check puts back or cuts, is one step of
    // `history`.
    PageTableModel(EditorState& state, EditHistory& history, QObject* parent = nullptr);
    ~PageTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The end of an in-place edit of an editable cell, with its text as GBK bytes (GbkTextRole)
    // or as a string (EditRole; false for a text GBK cannot hold). The edited-cell pair is
    // kept, a changed text is stored and cellEdited is emitted before setData returns, so that
    // the edit is checked while its row is still the row that was edited.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    PageList& pages() const { return pages_; }

    // GBK bytes as a QString for display; ASCII takes a fast path.
    static QString DisplayText(std::string_view gbk);
    // A cell's text as the grid shows it: the system's own names in the drop-down columns
    // (direction, border, spacing) and the length's mode in the interface's language, all
    // else as it is stored.
    static QString ShownText(PageColumn column, std::string_view gbk);

Q_SIGNALS:
    // The core selected or focused flags changed.
    void coreSelectionChanged();
    // An edit changed the text of a cell (state.editedCell holds both texts).
    void cellEdited(int row, int column);

private:
    void PagesAboutToChange(const PageListChange& change) override;
    void PagesChanged(const PageListChange& change) override;
    void ColumnsSetUpChanged() override;
    void SelectionChanged() override;

    int WantedColumns() const;
    void ReconcileColumns();

    EditorState& state_;
    PageList& pages_;
    EditHistory& history_;
    int columns_ = 0; // the column count announced to the views
    Pending pending_ = Pending::None;
};

// The icon index of a row: border + 6 * direction + 18 * (lines == "2"), the names compared
// exactly; any index of 36 or more becomes 0.
int RowIconIndex(const PageView& page);

} // namespace lumtrax
