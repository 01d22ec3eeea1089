#include "team_rosters_page.h"

#include "ui_team_rosters_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_fonts.h"
#include "team_orders_page.h"
#include "team_rosters.h"

namespace vexo::pages {
namespace {

constexpr int kSlotsPerTeam = 9;

void showText(QLabel* label, const std::string& text) {
    label->setText(fromCore(text));
    label->adjustSize();
}

} // namespace

TForm4::TForm4(WizardContext& ctx, QWidget* parent)
    : PageDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm4>()), ctx_(ctx) {
    ui->setupUi(this);
    applyFormFonts(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

TForm4::~TForm4() = default;

void TForm4::run(const TeamSkins& skins) {
    skins_ = skins;
    showText(ui->Label21, skins_.a);
    showText(ui->Label22, skins_.b);
    showRosters();
    exec();
}

Side TForm4::playerSide() const {
    return ui->RadioButton1->isChecked() ? Side::A : Side::B;
}

Roster TForm4::playerTeamSlots() const {
    return ctx_.state.launch.rosters.of(playerSide());
}

QLabel* TForm4::slotLabel(int slot) const {
    return findChild<QLabel*>(QStringLiteral("Label%1").arg(slot), Qt::FindDirectChildrenOnly);
}

void TForm4::showRosters() {
    const Rosters& rosters = ctx_.state.launch.rosters;
    for (int k = 1; k <= kSlotsPerTeam; ++k) {
        showText(slotLabel(k), rosters.a[static_cast<std::size_t>(k - 1)]);
        showText(slotLabel(kSlotsPerTeam + k), rosters.b[static_cast<std::size_t>(k - 1)]);
    }
}

void TForm4::Button1Click() {
    if (!changeTeam(ctx_.state.launch.rosters, toCore(ui->Edit1->text()))) {
        Dialogs::message(this, fromCore(kInputNotValid));
        return;
    }
    showRosters();
}

void TForm4::Button2Click() {
    TeamMatch team;
    team.skins = skins_;
    team.player = playerSide();
    team.joinOrder = joinOrder(ctx_.state.launch.rosters, team.player);
    ctx_.state.launch.team = team;
    ctx_.form5->run(playerTeamSlots(), evenTeams(team.joinOrder, team.player));
    accept();
}

} // namespace vexo::pages
