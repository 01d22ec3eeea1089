// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the forms are drawn in on the machine the run set-up makes: only the Liberation fonts
// installed (the test runs under a font configuration that has nothing else). No control may be
// drawn in a monospaced face: the system's own fallback for a face it lacks may be one.
#include "fake_machine.h"
#include "gui_support.h"
#include "wizard.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace vexo;

class FormFacesTest : public testing::WizardSuite {
    Q_OBJECT

public:
    FormFacesTest() : WizardSuite(testing::Page1::Hidden) {}

private slots:
    void initTestCase();
    void noControlInAMonospacedFace();
};

void FormFacesTest::initTestCase() {
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QStringLiteral("Liberation Sans"))) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("Liberation Sans is missing (package fonts-liberation2)");
        QSKIP("Liberation Sans is missing (package fonts-liberation2)");
    }
    // Fontconfig's generic names (Monospace, Sans Serif) are listed too; DejaVu, on most machines,
    // must not be.
    QVERIFY2(!families.contains(QStringLiteral("DejaVu Sans")),
             "DejaVu Sans is installed: the font set is not the minimal one");
}

void FormFacesTest::noControlInAMonospacedFace() {
    // Every form the wizard made, shown or not.
    const QList<QWidget*> forms = QApplication::topLevelWidgets();
    QVERIFY(forms.size() >= 7);
    for (QWidget* form : forms) {
        QList<QWidget*> widgets = form->findChildren<QWidget*>();
        widgets.prepend(form);
        for (const QWidget* w : widgets) {
            if (!w->testAttribute(Qt::WA_SetFont))
                continue;
            const QFontInfo face(w->font());
            QVERIFY2(!face.fixedPitch(),
                     qPrintable(form->objectName() + QLatin1Char('.') + w->objectName() +
                                QStringLiteral(" is drawn in ") + face.family()));
        }
    }
}

QTEST_MAIN(FormFacesTest)
#include "form_faces_test.moc"
