#pragma once
#include "page_dialog.h"
#include "team_lineup.h"
#include "wizard_context.h"

#include <QDialog>

#include <memory>

class QLabel;

namespace Ui {
class TForm4;
}

namespace vexo::pages {

// Page 4 (TForm4): the two rosters, moving a bot to the other team, and the player's own team.
// "&Next" builds the team bot file, prepares the orders page and shows it.
class TForm4 : public PageDialog {
    Q_OBJECT

public:
    explicit TForm4(WizardContext& ctx, QWidget* parent = nullptr);
    ~TForm4() override;

    // Shows the page with the rosters of this launch and the skins of page 3, until it closes.
    void run(const TeamSkins& skins);
    // The player's side as chosen right now ("Team 'A'" or "Team 'B'").
    Side playerSide() const;
    // The slots of that side, slot 1 first, as the page shows them.
    Roster playerTeamSlots() const;

private:
    void Button1Click(); // "&Change team"
    void Button2Click(); // "&Next"
    void showRosters();
    QLabel* slotLabel(int slot) const; // 1..9 team A, 10..18 team B

    std::unique_ptr<Ui::TForm4> ui;
    WizardContext& ctx_;
    TeamSkins skins_;
};

} // namespace vexo::pages
