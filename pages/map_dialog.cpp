// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_dialog.h"

#include "ui_map_dialog.h"

#include "core_text.h"
#include "enter_key.h"
#include "form_fonts.h"
#include "map_chooser.h"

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

// The name is taken as typed: "&Next" says whether the game can load it.
void TMap::Button1Click() {
    confirmed_ = ui->Edit1->text();
    accept();
}

void TMap::Button2Click() {
    // The maps the game can load from these directories.
    MapChooser chooser(MapTree{directories_.quake2Dir, directories_.gladiatorDir},
                       fromCore(mapDialogDirectory(directories_.quake2Dir, style_)), style_,
                       dialogs_, this);
    if (chooser.exec() == QDialog::Accepted)
        ui->Edit1->setText(chooser.chosenName());
}

void TMap::reject() {
    ui->Edit1->setText(confirmed_);
    QDialog::reject();
}

} // namespace vexo::pages
