/*
 * The team page. Its 18 slot labels, nine per team, show the rosters held in the wizard state, and
 * two labels show the team skins; all of these are redrawn each time the page is shown. Button1
 * applies the team change typed in Edit1 to the rosters and redraws the slots. Button2 builds the
 * team bot file for the team picked by RadioButton1, stores it in the state, runs page form5 with
 * it when that page exists, and then closes.
 */
#include "Unit6.h"

#include "ui_Unit6.h"

#include "Unit7.h"
#include "core_text.h"
#include "dialogs.h"
#include "form_fonts.h"
#include "team_bot_file.h"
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

bool TForm4::teamASelected() const {
    return ui->RadioButton1->isChecked();
}

OrderComposer::Captions TForm4::playerTeamSlots() const {
    // RadioButton1 checked means the player is on team A; any other state gives team B's roster.
    return teamASelected() ? ctx_.state.rosters.a : ctx_.state.rosters.b;
}

QLabel* TForm4::slotLabel(int slot) const {
    // Slots are looked up by object name among direct children only, so slot 7 is the label named
    // "Label7".
    return findChild<QLabel*>(QStringLiteral("Label%1").arg(slot), Qt::FindDirectChildrenOnly);
}

// The rosters were dealt by page 1 and the skins chosen on page 3 while this page was hidden.
void TForm4::showEvent(QShowEvent* event) {
    for (int slot = 1; slot <= 2 * kSlotsPerTeam; ++slot)
        showSlot(slot);
    showText(ui->Label21, ctx_.state.skins.a);
    showText(ui->Label22, ctx_.state.skins.b);
    QDialog::showEvent(event);
}

void TForm4::showSlot(int slot) {
    const Roster& team = slot <= kSlotsPerTeam ? ctx_.state.rosters.a : ctx_.state.rosters.b;
    // Slots 1 to 9 read team A and 10 to 18 team B, both from index 0: slot 12 gives (12-1)%9 = 2,
    // so rosters.b[2].
    const auto k = static_cast<std::size_t>((slot - 1) % kSlotsPerTeam);
    showText(slotLabel(slot), team[k]);
}

void TForm4::Button1Click() {
    // changeTeam edits the rosters in place; when it refuses, the message is shown and the slots
    // are not redrawn.
    if (!changeTeam(ctx_.state.rosters, toCore(ui->Edit1->text()))) {
        Dialogs::message(this, fromCore(kInputNotValid));
        return;
    }
    for (int slot = 1; slot <= 2 * kSlotsPerTeam; ++slot)
        showSlot(slot);
}

void TForm4::Button2Click() {
    const auto file = buildTeamBotFile(teamASelected(), ctx_.state.rosters, ctx_.state.skins,
                                       ctx_.state.addbotCommand);
    storeTeamBotFile(ctx_.state, file);
    if (ctx_.form5) {
        // The file is handed to form5 before it runs, and this page accepts only after form5's
        // exec returns.
        ctx_.form5->applyTeamBotFile(file);
        ctx_.form5->exec();
    }
    accept();
}

} // namespace vexo::pages
