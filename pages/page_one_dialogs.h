// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"

#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace vexo::pages {

struct WizardContext;
class Dialogs;
class TDirectory;
class TMap;

// The two dialogs page 1 opens: the map dialog ("&Other...") and the directories dialog
// ("&Set Directory"). Each gives back what the user chose, or nothing when it was closed.
class PageOneDialogs {
public:
    virtual ~PageOneDialogs() = default;
    // A map name, typed or chosen from the maps found in `directories`.
    virtual std::optional<QString> otherMap(const Directories& directories) = 0;
    virtual std::optional<ConfirmedDirectories> directories() = 0;
};

// The dialogs themselves, made once as children of page 1, which owns them: once page 1 is gone,
// neither opens.
class ShownDialogs : public PageOneDialogs {
public:
    // `dialogs` are the boxes and choosers the two dialogs open.
    ShownDialogs(const WizardContext& ctx, Dialogs& dialogs, QWidget* page);

    std::optional<QString> otherMap(const Directories& directories) override;
    std::optional<ConfirmedDirectories> directories() override;

private:
    QPointer<TMap> map_;
    QPointer<TDirectory> directory_;
};

} // namespace vexo::pages
