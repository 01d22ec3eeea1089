// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_dialog.h"

#include "ui_map_dialog.h"

#include "core_text.h"
#include "dialogs.h"
#include "enter_key.h"
#include "form_fonts.h"
#include "map_chooser.h"
#include "map_name.h"

#include <utility>

namespace vexo::pages {

TMap::TMap(PathStyle style, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TMap>()), style_(std::move(style)), dialogs_(dialogs) {
    ui->setupUi(this);
    applyFormFonts(this);
    move(258, 216);
    connect(ui->Button1, &QPushButton::clicked, this, &TMap::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TMap::Button2Click);
    pressFocusedButtonsWithEnter(*this);
}

TMap::~TMap() = default;

std::optional<QString> TMap::run(const Directories& directories) {
    directories_ = directories;
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return confirmed_;
}

// A name the game cannot load is refused here, the dialog open with the name as typed and page 1
// keeping its map; a name typed with its ".bsp" is the map without it.
void TMap::Button1Click() {
    const std::string name = mapOfField(toCore(ui->Edit1->text()), toCore(chosen_));
    if (const Refusal refusal = checkMapName(name)) {
        dialogs_.message(this, fromCore(*refusal));
        ui->Edit1->setFocus();
        return;
    }
    confirmed_ = fromCore(name);
    ui->Edit1->setText(confirmed_);
    accept();
}

void TMap::Button2Click() {
    // The maps the game can load from these directories.
    MapChooser chooser(MapTree{directories_.quake2Dir, directories_.gladiatorDir},
                       fromCore(mapDialogDirectory(directories_.quake2Dir, style_)), style_,
                       dialogs_, this);
    if (chooser.exec() == QDialog::Accepted) {
        chosen_ = chooser.chosenName();
        ui->Edit1->setText(chosen_);
    }
}

void TMap::reject() {
    ui->Edit1->setText(confirmed_);
    QDialog::reject();
}

} // namespace vexo::pages
