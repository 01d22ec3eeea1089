#include "team_pages.h"

#ifdef VEXO_TEAM_PAGES
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#endif

namespace vexo::pages {

#ifdef VEXO_TEAM_PAGES

void createTeamPages(WizardContext& ctx) {
    // Each page is the parent of the one it opens, so the nested pages stack in order.
    ctx.form3 = new TForm3(ctx, ctx.form2);
    ctx.form4 = new TForm4(ctx, ctx.form3);
    ctx.form5 = new TForm5(ctx, ctx.form4);
}

void showTeamPages(WizardContext& ctx) {
    if (ctx.form3)
        ctx.form3->exec();
}

void setSkinDirectory(WizardContext& ctx, const QString& directory) {
    if (ctx.form3)
        ctx.form3->setSkinDirectory(directory);
}

#else

void createTeamPages(WizardContext&) {}
void showTeamPages(WizardContext&) {}
void setSkinDirectory(WizardContext&, const QString&) {}

#endif

} // namespace vexo::pages
