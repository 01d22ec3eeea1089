// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_list_model.h"

#include "core_text.h"
#include "tool_tips.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace vexo::pages {

// An empty batch returns early, since beginInsertRows would get last = first - 1; with 5 rows and
// a batch of 3, rows 5 to 7 are announced.
void MapListModel::append(std::vector<FoundMap> maps) {
    if (maps.empty())
        return;
    const int first = static_cast<int>(maps_.size());
    beginInsertRows({}, first, first + static_cast<int>(maps.size()) - 1);
    maps_.insert(maps_.end(), std::make_move_iterator(maps.begin()),
                 std::make_move_iterator(maps.end()));
    endInsertRows();
}

// A flat table: only the invisible root has rows, and no row has children.
int MapListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(maps_.size());
}

int MapListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

// A row past the end of maps_ answers with an empty value for every role.
QVariant MapListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(maps_.size()))
        return {};
    const FoundMap& map = maps_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Name:
            return fromCore(map.name);
        case Title:
            // The title is read as Latin-1 text; the other text columns go through fromCore.
            return QString::fromLatin1(map.title);
        case Bots:
            // The Bots column holds a tick only for maps with a navigation file, and is blank
            // otherwise.
            return map.botNavigation ? QStringLiteral("\u2713") : QString();
        case Source:
            return fromCore(map.source);
        }
        return {};
    case Qt::AccessibleTextRole: // the tick is a sign: a screen reader says what it means
        if (index.column() == Bots)
            return map.botNavigation ? QStringLiteral("navigation file")
                                     : QStringLiteral("no navigation file");
        return {};
    // NameRole gives the same name whatever the column, for sorting and for choosing a row.
    case NameRole:
        return fromCore(map.name);
    case Qt::FontRole:
        // A playable map is bold in Name, Title and Bots (columns up to Bots), but not in Source.
        if (map.botNavigation && index.column() <= Bots) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        if (map.botNavigation && index.column() == Bots) {
            // A green that stands out from the list's ground: dark on a light one, light on the
            // dark one of a dark theme.
            const bool darkGround =
                QGuiApplication::palette().color(QPalette::Base).lightness() < 128;
            return QBrush(darkGround ? QColor(96, 208, 96) : QColor(0, 128, 0));
        }
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Bots)
            return int(Qt::AlignCenter);
        return {};
    // The same tooltip covers every column of a row and depends only on botNavigation.
    case Qt::ToolTipRole: // shown by the list itself, not as a widget's tooltip
        return wrappedToolTip(
            map.botNavigation
                ? QStringLiteral("The Gladiator bot has a navigation file (.aas) for this map.")
                : QStringLiteral("No navigation file (.aas) for this map: the Gladiator bot "
                                 "cannot find its way in it."));
    default:
        return {};
    }
}

// Only the column captions are given; vertical headers and other roles get an empty value.
QVariant MapListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name:
        return QStringLiteral("Name");
    case Title:
        return QStringLiteral("Title");
    case Bots:
        return QStringLiteral("Bots");
    case Source:
        return QStringLiteral("Found in");
    }
    return {};
}

// Spaces around the typed text are dropped, and invalidateFilter runs filterAcceptsRow again for
// every row.
void MapFilterModel::setFilterText(const QString& text) {
    filter_ = text.trimmed();
    invalidateFilter();
}

bool MapFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // An empty filter shows every map.
    if (filter_.isEmpty())
        return true;
    const auto* model = sourceModel();
    // A row is kept when the text appears in its name or its title, whatever the case: "DM" keeps
    // a map named "q2dm1".
    for (const int column : {MapListModel::Name, MapListModel::Title})
        if (model->index(sourceRow, column, sourceParent)
                .data()
                .toString()
                .contains(filter_, Qt::CaseInsensitive))
            return true;
    return false;
}

// Names are compared with case folded first, and a tie is broken by a case-sensitive compare, so
// "Base" and "base" still get a fixed order ('B' before 'b').
bool MapFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QString a = left.data(MapListModel::NameRole).toString();
    const QString b = right.data(MapListModel::NameRole).toString();
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace vexo::pages
