#pragma once

// The item model of the page grid: a table over the core PageList, nine columns (none while
// the list's columns are not set up and it has no rows), display texts converted from GBK.
// It is one of the PageList's observers and turns its notifications into the model's signals,
// so the rows live only in the core list and the grid scrolls through any number of them.

#include "core/model/page_list.h"

#include <QAbstractTableModel>

namespace lumtrax {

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
        FocusedRole, // bool: the core focused flag of the row
        GbkTextRole, // QByteArray: the cell's GBK bytes
    };

    explicit PageTableModel(PageList& pages, QObject* parent = nullptr);
    ~PageTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Stores a cell text given as UTF-8 (EditRole) or GBK bytes (GbkTextRole); false for a
    // text GBK cannot hold.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    PageList& pages() const { return pages_; }
    // True between the announcement of a change of rows and its end.
    bool InStructuralChange() const { return pending_ != Pending::None; }

    // GBK bytes as a QString for display; ASCII takes a fast path.
    static QString DisplayText(const std::string& gbk);

Q_SIGNALS:
    // The core selected or focused flags changed.
    void coreSelectionChanged();

private:
    void PagesAboutToChange(const PageListChange& change) override;
    void PagesChanged(const PageListChange& change) override;
    void ColumnsSetUpChanged() override;
    void SelectionChanged() override;

    int WantedColumns() const;
    void ReconcileColumns();

    PageList& pages_;
    int columns_ = 0; // the column count announced to the views
    Pending pending_ = Pending::None;
};

// The icon index of a row: border + 6 * direction + 18 * (lines == "2"), the names compared
// exactly; any index of 36 or more becomes 0.
int RowIconIndex(const PageRecord& page);

} // namespace lumtrax
