#include "team_orders_page.h"

#include "ui_team_orders_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_fonts.h"
#include "order_binds.h"
#include "team_rosters_page.h"

namespace vexo::pages {
namespace {

constexpr int kEntries = 9;

QString memberName(int entry) {
    return QStringLiteral("Member%1").arg(entry);
}
QString accName(int entry) {
    return QStringLiteral("Acc%1").arg(entry);
}

} // namespace

TForm5::TForm5(WizardContext& ctx, QWidget* parent)
    : PageDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm5>()), ctx_(ctx) {
    ui->setupUi(this);
    applyFormFonts(this);
    // The menu bar sits above the client area; its height is known once the fonts are.
    layout()->activate();
    move(192, 108);
    for (int entry = 1; entry <= kEntries; ++entry) {
        connect(action(memberName(entry)), &QAction::triggered, this,
                [this, entry] { MemberClick(entry); });
        connect(action(accName(entry)), &QAction::triggered, this,
                [this, entry] { AccClick(entry); });
    }
    const auto& items = orderItems();
    for (int item = 1; item <= kOrderItems; ++item) {
        const auto& it = items[static_cast<std::size_t>(item - 1)];
        connect(action(fromCore(it.defendName)), &QAction::triggered, this,
                [this, item] { ItemClick(OrderKind::Defend, item); });
        connect(action(fromCore(it.campName)), &QAction::triggered, this,
                [this, item] { ItemClick(OrderKind::Camp, item); });
    }
    connect(ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

TForm5::~TForm5() = default;

QAction* TForm5::action(const QString& name) const {
    auto* a = findChild<QAction*>(name);
    Q_ASSERT_X(a, "TForm5", "every menu entry is defined in the form's Designer file");
    return a;
}

void TForm5::run(const Roster& team, bool evenTeams) {
    composer_.clear(team);
    ui->CheckBox1->setEnabled(evenTeams);
    if (!evenTeams)
        ui->CheckBox1->setChecked(false);
    showComposer();
    exec();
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
    composer_.clear(ctx_.form4->playerTeamSlots());
    showComposer();
}

void TForm5::Button1Click() {
    const OrderKeys keys{toCore(ui->Edit1->text()), toCore(ui->Edit2->text()),
                         toCore(ui->Edit3->text())};
    const auto orders = launchOrders(composer_, keys, ui->CheckBox1->isChecked());
    if (!orders) {
        Dialogs::message(this, fromCore(orders.message()));
        return;
    }
    if (const auto note = pressTwiceNote(orders.value()))
        Dialogs::message(this, fromCore(*note));
    ctx_.state.launch.team->orders = orders.value();
    accept();
}

// The composer holds the menus' state; the window only shows it.
void TForm5::showComposer() {
    for (int entry = 1; entry <= kEntries; ++entry) {
        action(memberName(entry))->setText(fromCore(composer_.memberCaption(entry)));
        QAction* acc = action(accName(entry));
        acc->setText(fromCore(composer_.accompanyCaption(entry)));
        acc->setEnabled(composer_.accompanyEnabled(entry));
    }
    ui->TeamMember1->setEnabled(composer_.teamMemberMenuEnabled());
    ui->Defend1->setEnabled(composer_.orderMenusEnabled());
    ui->Accompany1->setEnabled(composer_.orderMenusEnabled());
    ui->Camp1->setEnabled(composer_.orderMenusEnabled());
    ui->Label1->setText(fromCore(composer_.orderText()));
    ui->Label1->repaint();
}

} // namespace vexo::pages
