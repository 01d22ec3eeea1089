// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_orders_page.h"

#include "ui_team_orders_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_controls.h"
#include "form_fonts.h"

namespace vexo::pages {

TForm5::TForm5(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm5>()) {
    ui->setupUi(this);
    applyFormFonts(this);
    // The menu bar sits above the client area; its height is known once the fonts are.
    layout()->activate();
    move(192, 108);
    members_ = controls<QAction>(this, kMembers);
    accompany_ = controls<QAction>(this, kAccompanyEntries);
    for (int entry = 1; entry <= kTeamEntries; ++entry) {
        const auto k = static_cast<std::size_t>(entry - 1);
        connect(members_[k], &QAction::triggered, this, [this, entry] { MemberClick(entry); });
        connect(accompany_[k], &QAction::triggered, this, [this, entry] { AccClick(entry); });
    }
    for (int item = 1; item <= kOrderItems; ++item) {
        const OrderItem& it = orderItem(item);
        connect(control<QAction>(this, fromCore(it.defendName)), &QAction::triggered, this,
                [this, item] { ItemClick(OrderKind::Defend, item); });
        connect(control<QAction>(this, fromCore(it.campName)), &QAction::triggered, this,
                [this, item] { ItemClick(OrderKind::Camp, item); });
    }
    connect(control<QPushButton>(this, kLaunch), &QPushButton::clicked, this,
            &TForm5::Button1Click);
    connect(control<QPushButton>(this, kClear), &QPushButton::clicked, this, &TForm5::Button2Click);
}

TForm5::~TForm5() = default;

std::optional<TeamOrders> TForm5::run(const Roster& team, bool evenTeams) {
    team_ = team;
    composer_.clear(team_);
    auto* tourney = control<QCheckBox>(this, kTourney);
    tourney->setEnabled(evenTeams);
    if (!evenTeams)
        tourney->setChecked(false);
    showComposer();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return orders_;
}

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

void TForm5::Button2Click() {
    composer_.clear(team_);
    showComposer();
}

void TForm5::Button1Click() {
    const OrderKeys keys{toCore(control<QLineEdit>(this, kOrdersKey)->text()),
                         toCore(control<QLineEdit>(this, kHelpKey)->text()),
                         toCore(control<QLineEdit>(this, kAccompanyKey)->text())};
    const auto orders =
        launchOrders(composer_, keys, control<QCheckBox>(this, kTourney)->isChecked());
    if (!orders) {
        Dialogs::message(this, fromCore(orders.message()));
        return;
    }
    if (const auto note = pressTwiceNote(orders.value()))
        Dialogs::message(this, fromCore(*note));
    orders_ = orders.value();
    accept();
}

// The composer holds the menus' state; the window only shows it. An entry without a name is not
// shown: entry k of either menu stays the member of slot k, so the others keep their numbers. A
// menu with no entry left is not offered.
void TForm5::showComposer() {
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
        accompany_[k]->setEnabled(composer_.accompanyEnabled(entry));
    }
    control<QMenu>(this, kTeamMemberMenu)
        ->setEnabled(composer_.teamMemberMenuEnabled() && memberLeft);
    for (const QString& menu : {kDefendMenu, kAccompanyMenu, kCampMenu})
        control<QMenu>(this, menu)->setEnabled(composer_.orderMenusEnabled());
    auto* orders = control<QLabel>(this, kOrders);
    orders->setText(fromCore(composer_.orderText()));
    orders->repaint();
}

} // namespace vexo::pages
