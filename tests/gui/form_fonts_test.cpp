// SPDX-License-Identifier: GPL-3.0-or-later
// Which face draws the forms' fonts on machines with different fonts installed: a face the
// forms name, else the nearest face of the same widths, so that captions wrap as laid out.
#include "form_fonts.h"

#include <QtTest>

using vexo::pages::fallbackFace;

class FormFontsTest : public QObject {
    Q_OBJECT

private slots:
    void face_data();
    void face();
};

void FormFontsTest::face_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("face");

    const QString sans = QStringLiteral("MS Sans Serif");
    const QStringList debian{"DejaVu Sans", "DejaVu Sans Mono", "Nimbus Sans", "Liberation Sans",
                             "Liberation Serif"};
    QTest::newRow("Windows") << sans << QStringList{"Arial", "MS Sans Serif", "Tahoma"} << sans;
    QTest::newRow("Windows without the bitmap face")
        << sans << QStringList{"Arial", "Microsoft Sans Serif"} << "Microsoft Sans Serif";
    QTest::newRow("Arial before its metric twin")
        << sans << QStringList{"Liberation Sans", "Arial"} << "Arial";
    QTest::newRow("Debian desktop") << sans << debian << "Liberation Sans";
    QTest::newRow("Debian without Liberation")
        << sans << QStringList{"DejaVu Sans", "Nimbus Sans"} << "Nimbus Sans";
    QTest::newRow("DejaVu alone") << sans << QStringList{"DejaVu Serif", "DejaVu Sans"}
                                  << "DejaVu Sans";
    QTest::newRow("DejaVu's narrow face before its wide one")
        << sans << QStringList{"DejaVu Sans", "DejaVu Sans Condensed"} << "DejaVu Sans Condensed";
    QTest::newRow("names in any case")
        << sans << QStringList{"liberation sans"} << "Liberation Sans";
    QTest::newRow("none of them: left to the system") << sans << QStringList{"Noto Serif"} << sans;
    QTest::newRow("comic") << "Comic Sans MS" << debian << "DejaVu Sans";
    // The run set-up installs the Liberation fonts alone: the system's own fallback for the
    // headings' face would be Liberation Mono.
    const QStringList liberation{"Liberation Mono", "Liberation Sans", "Liberation Serif"};
    QTest::newRow("comic, Liberation alone") << "Comic Sans MS" << liberation << "Liberation Sans";
    QTest::newRow("sans, Liberation alone") << sans << liberation << "Liberation Sans";
    QTest::newRow("a face the forms do not name") << "Courier New" << debian << "Courier New";
}

void FormFontsTest::face() {
    QFETCH(QString, family);
    QFETCH(QStringList, installed);
    QFETCH(QString, face);
    QCOMPARE(fallbackFace(family, installed), face);
}

QTEST_APPLESS_MAIN(FormFontsTest)
#include "form_fonts_test.moc"
