// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_orders_page.h"

#include "ui_team_orders_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "enter_key.h"
#include "form_fonts.h"

#include <utility>

namespace vexo::pages {

// The window flags ask for a title bar without the default window buttons.
TForm5::TForm5(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm5>()), dialogs_(dialogs) {
    ui->setupUi(this);
    applyFormFonts(this);
    // The menu bar sits above the client area; its height is known once the fonts are.
    layout()->activate();
    move(192, 108);
    members_ = {ui->Member1, ui->Member2, ui->Member3, ui->Member4, ui->Member5,
                ui->Member6, ui->Member7, ui->Member8, ui->Member9};
    accompany_ = {ui->Acc1, ui->Acc2, ui->Acc3, ui->Acc4, ui->Acc5,
                  ui->Acc6, ui->Acc7, ui->Acc8, ui->Acc9};
    // Entries are numbered from 1, the same numbers showComposer asks the composer about; k is
    // entry - 1. Each lambda captures its own number, so all nine actions share one handler.
    for (int entry = 1; entry <= kTeamEntries; ++entry) {
        const auto k = static_cast<std::size_t>(entry - 1);
        connect(members_[k], &QAction::triggered, this, [this, entry] { MemberClick(entry); });
        connect(accompany_[k], &QAction::triggered, this, [this, entry] { AccClick(entry); });
    }
    // The items in the order of the core's table of order items.
    const std::array<QAction*, kOrderItems> defend{
        ui->Shotgun1,         ui->SuperShotgun1,   ui->Machinegun1,   ui->Chaingun1,
        ui->GrenadeLauncher1, ui->RocketLauncher1, ui->Hyperblaster1, ui->Railgun1,
        ui->BFG10K1,          ui->AmmoPack1,       ui->QuadDamage1,   ui->Invulnerability1};
    const std::array<QAction*, kOrderItems> camp{
        ui->Shotgun2,         ui->SuperShotgun2,   ui->Machinegun2,   ui->Chaingun2,
        ui->GrenadeLauncher2, ui->RocketLauncher2, ui->Hyperblaster2, ui->Railgun2,
        ui->BFG10K2,          ui->AmmoPack2,       ui->QuadDamage2,   ui->Invulnerability2};
    // Each item is connected twice, once per menu, and the kind tells Defend from Camp. Item 1 is
    // the first entry of both tables.
    for (int item = 1; item <= kOrderItems; ++item) {
        const auto k = static_cast<std::size_t>(item - 1);
        connect(defend[k], &QAction::triggered, this,
                [this, item] { ItemClick(OrderKind::Defend, item); });
        connect(camp[k], &QAction::triggered, this,
                [this, item] { ItemClick(OrderKind::Camp, item); });
    }
    connect(ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TForm5::CheckBox1Click);
    pressFocusedButtonsWithEnter(*this);
}

TForm5::~TForm5() = default;

// Each run resets the composer to the given team, so nothing composed in an earlier run is kept,
// while the key fields are left as they were. The tourney box is enabled only for even teams, and
// it is unchecked when the teams are uneven or a reason against the tourney is given. Otherwise it
// keeps its last state.
std::optional<TeamOrders> TForm5::run(const Roster& team, bool evenTeams,
                                      std::optional<Problem> noTourney) {
    team_ = team;
    composer_.clear(team_);
    noTourney_ = std::move(noTourney);
    ui->CheckBox1->setEnabled(evenTeams);
    if (!evenTeams || noTourney_)
        ui->CheckBox1->setChecked(false);
    showComposer();
    // Button1Click stores orders_ just before it calls accept().
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return orders_;
}

// The composer reports whether the click changed anything, and the menus are redrawn only then;
// the same holds for the item and accompany handlers.
void TForm5::MemberClick(int entry) {
    if (composer_.chooseMember(entry))
        showComposer();
}

void TForm5::ItemClick(OrderKind kind, int item) {
    if (composer_.chooseItem(kind, item))
        showComposer();
}

void TForm5::AccClick(int entry) {
    if (composer_.chooseAccompany(entry))
        showComposer();
}

// A tourney that cannot run is refused as it is chosen, not at "Launch!".
void TForm5::CheckBox1Click(bool checked) {
    // Unchecking the box, or checking it when the tourney can run, needs nothing. Otherwise the
    // box is unchecked again first, then the reason is shown: as an error when the problem is a
    // failure, else as a plain message.
    if (!checked || !noTourney_)
        return;
    ui->CheckBox1->setChecked(false);
    if (noTourney_->failure())
        dialogs_.error(this, fromCore(noTourney_->message()));
    else
        dialogs_.message(this, fromCore(noTourney_->message()));
}

// Clearing starts over from the team that run was given; the key fields and the tourney box stay
// as they are.
void TForm5::Button2Click() {
    composer_.clear(team_);
    showComposer();
}

// launchOrders builds the orders from the composer, the three typed keys and the tourney box. A
// refusal shows its message and keeps the page open. A note about the keys is only shown and does
// not stop the launch.
void TForm5::Button1Click() {
    const OrderKeys keys{toCore(ui->Edit1->text()), toCore(ui->Edit2->text()),
                         toCore(ui->Edit3->text())};
    const auto orders = launchOrders(composer_, keys, ui->CheckBox1->isChecked());
    if (!orders) {
        dialogs_.message(this, fromCore(orders.message()));
        return;
    }
    if (const auto note = ordersKeyNote(orders.value()))
        dialogs_.message(this, fromCore(*note));
    orders_ = orders.value();
    accept();
}

// The composer holds the menus' state; the window only shows it. An entry without a name is not
// shown: entry k of either menu stays the member of slot k, so the others keep their numbers. A
// menu with no entry left is not offered.
void TForm5::showComposer() {
    // memberLeft turns true at the first named member. With none named, the Team Member menu is
    // disabled even when the composer allows it.
    bool memberLeft = false;
    for (int entry = 1; entry <= kTeamEntries; ++entry) {
        const auto k = static_cast<std::size_t>(entry - 1);
        const QString member = fromCore(composer_.memberCaption(entry));
        members_[k]->setText(member);
        members_[k]->setVisible(!member.isEmpty());
        memberLeft = memberLeft || !member.isEmpty();
        const QString companion = fromCore(composer_.accompanyCaption(entry));
        accompany_[k]->setText(companion);
        accompany_[k]->setVisible(!companion.isEmpty());
        // An accompany entry can be visible yet disabled, as the composer decides for each entry.
        accompany_[k]->setEnabled(composer_.accompanyEnabled(entry));
    }
    ui->TeamMember1->setEnabled(composer_.teamMemberMenuEnabled() && memberLeft);
    for (QMenu* menu : {ui->Defend1, ui->Accompany1, ui->Camp1})
        menu->setEnabled(composer_.orderMenusEnabled());
    ui->Label1->setText(fromCore(composer_.orderText()));
    // repaint() draws the label at once rather than at the next pass of the event loop.
    ui->Label1->repaint();
}

} // namespace vexo::pages
