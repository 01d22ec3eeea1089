// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "map_list.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <vector>

namespace vexo::pages {

// The scanned maps as the chooser's table: name, title, the bots' mark, where found. Rows are
// only ever appended, a batch at a time, as the scan delivers them.
class MapListModel : public QAbstractTableModel {
public:
    enum Column { Name, Title, Bots, Source, Columns };
    // The map name of a row, whatever the column.
    static constexpr int NameRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void append(std::vector<FoundMap> maps);
    const std::vector<FoundMap>& maps() const { return maps_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<FoundMap> maps_;
};

// Sorted by name without regard to letter case (as sortMaps), and filtered by a text found in
// the name or the title.
class MapFilterModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFilterText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString filter_;
};

} // namespace vexo::pages
