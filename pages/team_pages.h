#pragma once
#include "wizard_context.h"

#include <QString>

namespace vexo::pages {

// The one place the rest of the wizard reaches pages 3 to 5. They are built in their own units;
// until those are in the build (VEXO_TEAM_PAGES), "&Team" goes straight on as if page 3 had
// returned.

// Creates Form3, Form4 and Form5, in this order, hidden, after the other forms.
void createTeamPages(WizardContext& ctx);
// Page 3 modally, returning when the team pages are done.
void showTeamPages(WizardContext& ctx);
// Where page 3's skin file dialog opens.
void setSkinDirectory(WizardContext& ctx, const QString& directory);

} // namespace vexo::pages
