/*
 * A dialog for the start map's name. OK copies the typed name into confirmed_ and accepts. The
 * browse button opens a MapChooser over the directories held in the wizard state and puts the
 * chosen name in the field. Any cancel puts back the last confirmed name.
 */
#include "Unit2.h"

#include "ui_Unit2.h"

#include "core_text.h"
#include "directories.h"
#include "form_fonts.h"
#include "map_chooser.h"

namespace vexo::pages {
namespace {

// Where the chooser looks for maps.
MapTree mapTree(const WizardContext& ctx) {
    return {ctx.state.directories.quake2Dir, ctx.state.directories.gladiatorDir};
}

} // namespace

TMap::TMap(WizardContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TMap>()), ctx_(ctx),
      browseDirectory_(fromCore(mapDialogDirectory(ctx.state.directories.quake2Dir, ctx.style))) {
    ui->setupUi(this);
    applyFormFonts(this);
    move(258, 216);
    connect(ui->Button1, &QPushButton::clicked, this, &TMap::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TMap::Button2Click);
}

TMap::~TMap() = default;

// The name is taken as typed: "&Next" says whether the game can load it.
void TMap::Button1Click() {
    confirmed_ = ui->Edit1->text();
    accept();
}

void TMap::Button2Click() {
    // Declining the chooser leaves the field untouched; only an accepted choice replaces what was
    // typed.
    MapChooser chooser(mapTree(ctx_), browseDirectory_, ctx_.style, this);
    if (chooser.exec() == QDialog::Accepted)
        ui->Edit1->setText(chooser.chosenName());
}

void TMap::reject() {
    ui->Edit1->setText(confirmed_);
    QDialog::reject();
}

} // namespace vexo::pages
