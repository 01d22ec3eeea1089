// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_one_dialogs.h"

#include "directories_dialog.h"
#include "map_dialog.h"
#include "wizard_context.h"

namespace vexo::pages {

// Both dialogs are children of page 1, so Qt deletes them with it, and the QPointer members then
// read null.
ShownDialogs::ShownDialogs(const WizardContext& ctx, Dialogs& dialogs, QWidget* page)
    : map_(new TMap(ctx.style, dialogs, page)), directory_(new TDirectory(ctx, dialogs, page)) {}

std::optional<QString> ShownDialogs::otherMap(const Directories& directories) {
    // A dialog already deleted with page 1 reads as closed: nothing is returned, and no deleted
    // object is touched.
    if (map_.isNull())
        return std::nullopt;
    return map_->run(directories);
}

std::optional<ConfirmedDirectories> ShownDialogs::directories() {
    if (directory_.isNull())
        return std::nullopt;
    return directory_->run();
}

} // namespace vexo::pages
