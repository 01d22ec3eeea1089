// SPDX-License-Identifier: GPL-3.0-or-later
#include "splashsource.h"

#include "ui_splashsource.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>

static void initSplashResource() {
    Q_INIT_RESOURCE(splash);
}

namespace vexo::app {

Tsplash::Tsplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tsplash>()) {
    // The picture lives in this static library, whose resources are not registered by themselves.
    initSplashResource();
    ui->setupUi(this);
    // The picture is read as the PNG it is. Left to guess the format, the reader would first
    // load every image plugin to ask each one, which costs more than the picture itself.
    QImageReader reader(QStringLiteral(":/splash/splash.png"), "png");
    reader.setAutoDetectImageFormat(false);
    ui->Image1->setPixmap(QPixmap::fromImage(reader.read()));
    setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

Tsplash::~Tsplash() = default;

} // namespace vexo::app
