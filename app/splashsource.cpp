#include "splashsource.h"

#include "ui_splashsource.h"

#include <QGuiApplication>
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
    setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

Tsplash::~Tsplash() = default;

} // namespace vexo::app
