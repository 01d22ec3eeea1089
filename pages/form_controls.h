// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QObject>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>

namespace vexo::pages {

// The control named `name` on `form` itself, not on a dialog or page made as its child. The names
// are those the form's Designer file gives, kept as constants beside each form's class; a name
// the form lacks is a form out of step with its code, and stops the program at once.
template <class T = QWidget> T* control(const QObject* form, const QString& name) {
    if (form == nullptr)
        qFatal("no form to look for %s in", qPrintable(name));
    for (T* found : form->findChildren<T*>(name)) {
        const QObject* above = found->parent();
        while (above != nullptr && above != form && qobject_cast<const QDialog*>(above) == nullptr)
            above = above->parent();
        if (above == form)
            return found;
    }
    qFatal("%s has no %s named %s", qPrintable(form->objectName()), T::staticMetaObject.className(),
           qPrintable(name));
}

// A family of like controls (slots, boxes, menu entries), in the order of their names.
template <class T, std::size_t N>
std::array<T*, N> controls(const QObject* form, const std::array<QString, N>& names) {
    std::array<T*, N> found{};
    for (std::size_t i = 0; i < N; ++i)
        found[i] = control<T>(form, names[i]);
    return found;
}

} // namespace vexo::pages
