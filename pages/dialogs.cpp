// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vexo::pages {

void StandardDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool StandardDialogs::confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    // A box takes closing it for a click on its one button. A hidden Cancel takes the close
    // instead, so that only OK says yes.
    box.addButton(QMessageBox::Cancel)->hide();
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok);
}

void StandardDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> StandardDialogs::openFile(QWidget* parent, const QString& directory,
                                                 const QString& filter) {
    const QString file = QFileDialog::getOpenFileName(parent, QString(), directory, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> StandardDialogs::chooseFolder(QWidget* parent, const QString& directory) {
    const QString folder = QFileDialog::getExistingDirectory(parent, QString(), directory);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

} // namespace vexo::pages
