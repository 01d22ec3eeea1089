// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_dialogs.h"

namespace vexo::testing {
namespace {

// Gives the next queued answer of a file or folder dialog and removes it from the queue. An empty
// queue and a queued nullopt both give nullopt, which stands for a cancelled dialog.
std::optional<QString> takeAnswer(std::deque<std::optional<QString>>& answers) {
    if (answers.empty())
        return std::nullopt;
    // Taken apart, as a QString and whether there is one: GCC 12 at -O2 takes a moved
    // std::optional<QString> for one that may be uninitialised.
    const bool given = answers.front().has_value();
    QString answer = given ? *answers.front() : QString();
    answers.pop_front();
    if (!given)
        return std::nullopt;
    return answer;
}

} // namespace

void ScriptedDialogs::message(QWidget* parent, const QString& text) {
    // With realBoxes the text goes only to Qt's box and is not recorded, so takeMessages() never
    // sees it.
    if (realBoxes)
        return real_.message(parent, text);
    messages_ << text;
}

bool ScriptedDialogs::confirm(QWidget* parent, const QString& text) {
    if (realBoxes)
        return real_.confirm(parent, text);
    // The question is recorded among the messages too. Queued answers are used one per question,
    // in the order they were set.
    messages_ << text;
    if (answers_.empty())
        return true;
    const bool goOn = answers_.front();
    answers_.pop_front();
    return goOn;
}

void ScriptedDialogs::error(QWidget* parent, const QString& text) {
    if (realBoxes)
        return real_.error(parent, text);
    errors_ << text;
}

std::optional<QString> ScriptedDialogs::openFile(QWidget*, const QString& directory,
                                                 const QString&) {
    // Only the folder is recorded; the parent and the filter are not used.
    directories_ << directory;
    return takeAnswer(files_);
}

std::optional<QString> ScriptedDialogs::chooseFolder(QWidget*, const QString& directory) {
    directories_ << directory;
    return takeAnswer(folders_);
}

} // namespace vexo::testing
