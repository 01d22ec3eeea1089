// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <deque>

namespace vexo::pages {
namespace {

struct TestHooks {
    bool on = false;
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QString>> folders;
    QStringList messages;
    QStringList errors;
    QStringList directories;
};

TestHooks& hooks() {
    static TestHooks h;
    return h;
}

std::optional<QString> takeAnswer(std::deque<std::optional<QString>>& answers) {
    if (answers.empty() || !answers.front()) {
        if (!answers.empty())
            answers.pop_front();
        return std::nullopt;
    }
    const QString answer = *answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

void Dialogs::message(QWidget* parent, const QString& text) {
    if (hooks().on) {
        hooks().messages << text;
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool Dialogs::confirm(QWidget* parent, const QString& text) {
    if (hooks().on) {
        hooks().messages << text;
        return true;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    // A box takes closing it for a click on its one button. A hidden Cancel takes the close
    // instead, so that only OK says yes.
    box.addButton(QMessageBox::Cancel)->hide();
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok);
}

void Dialogs::error(QWidget* parent, const QString& text) {
    if (hooks().on) {
        hooks().errors << text;
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> Dialogs::openFile(QWidget* parent, const QString& directory,
                                         const QString& filter) {
    if (hooks().on) {
        hooks().directories << directory;
        return takeAnswer(hooks().files);
    }
    const QString file = QFileDialog::getOpenFileName(parent, QString(), directory, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> Dialogs::chooseFolder(QWidget* parent, const QString& directory) {
    if (hooks().on) {
        hooks().directories << directory;
        return takeAnswer(hooks().folders);
    }
    const QString folder = QFileDialog::getExistingDirectory(parent, QString(), directory);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void Dialogs::setTestMode(bool on) {
    hooks() = TestHooks{on, {}, {}, {}, {}, {}};
}
void Dialogs::setNextFile(std::optional<QString> file) {
    hooks().files.push_back(std::move(file));
}
void Dialogs::setNextFolder(std::optional<QString> folder) {
    hooks().folders.push_back(std::move(folder));
}
QStringList Dialogs::takeMessages() {
    return std::exchange(hooks().messages, {});
}
QStringList Dialogs::takeErrors() {
    return std::exchange(hooks().errors, {});
}
QStringList Dialogs::takeFileDialogDirectories() {
    return std::exchange(hooks().directories, {});
}

} // namespace vexo::pages
