// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QMenu>
#include <QWidget>

#include <initializer_list>

namespace vexo::pages {
namespace {

// The first of `faces` the machine has, or the first of them if it has none.
QString firstInstalled(std::initializer_list<const char*> faces, const QStringList& installed) {
    for (const char* face : faces)
        if (installed.contains(QLatin1String(face), Qt::CaseInsensitive))
            return QString::fromLatin1(face);
    return QString::fromLatin1(*faces.begin());
}

// The face for each family the forms name, looked up once in the list of installed families:
// asking the font database face by face costs a font-configuration substitution each time.
QString installedFace(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    static const QString sansSerif = fallbackFace(QStringLiteral("MS Sans Serif"), installed);
    static const QString comic = fallbackFace(QStringLiteral("Comic Sans MS"), installed);
    if (family == QLatin1String("MS Sans Serif"))
        return sansSerif;
    if (family == QLatin1String("Comic Sans MS"))
        return comic;
    return family;
}

void pinFont(QWidget* w) {
    if (!w->testAttribute(Qt::WA_SetFont))
        return;
    QFont f = w->font();
    const QStringList families = f.families();
    const QString face = families.size() == 1 ? installedFace(families.front()) : QString();
    const bool newFace = !face.isEmpty() && face != families.front();
    const bool inPoints = f.pointSizeF() > 0;
    if (!newFace && !inPoints)
        return;
    if (newFace)
        f.setFamilies({face});
    if (inPoints)
        f.setPixelSize(qRound(f.pointSizeF() * 96.0 / 72.0));
    w->setFont(f);
}

} // namespace

// The faces the forms name, each with the nearest faces a machine may have instead, best first.
// The narrow sans serifs come closest to the layout's widths; a wider face cuts captions. After
// the Windows faces come those a Debian desktop has: Liberation Sans and Nimbus Sans share
// Arial's widths, and DejaVu Sans, wider, is on most machines. The headings' face falls back to a
// sans serif too, down to the Liberation Sans that the run set-up installs alone. The face is
// picked here: the system's own fallback would take its default face, which may be wider still,
// or monospaced (Liberation Mono, where only the Liberation fonts are installed).
QString fallbackFace(const QString& family, const QStringList& installed) {
    if (family == QLatin1String("MS Sans Serif"))
        return firstInstalled({"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans",
                               "Nimbus Sans", "DejaVu Sans Condensed", "DejaVu Sans"},
                              installed);
    if (family == QLatin1String("Comic Sans MS"))
        return firstInstalled(
            {"Comic Sans MS", "Comic Neue", "DejaVu Sans", "Liberation Sans", "Nimbus Sans"},
            installed);
    return family;
}

void applyFormFonts(QWidget* form) {
    pinFont(form);
    // Parents come before their children, so a child that only inherits has pixels already.
    for (QWidget* w : form->findChildren<QWidget*>())
        pinFont(w);
    // A menu opens as a window of its own, which takes the program's font rather than its
    // parent's: it takes the font of the menu bar or form it opens from.
    for (QMenu* menu : form->findChildren<QMenu*>())
        if (!menu->testAttribute(Qt::WA_SetFont) && menu->parentWidget() != nullptr)
            menu->setFont(menu->parentWidget()->font());
}

} // namespace vexo::pages
