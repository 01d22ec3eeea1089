// SPDX-License-Identifier: GPL-3.0-or-later
#include "bots_page.h"

#include "ui_bots_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_controls.h"
#include "form_fonts.h"
#include "page_one_dialogs.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QShowEvent>
#include <QTimer>

#include <functional>
#include <thread>
#include <utility>

namespace vexo::pages {
namespace {

// Says that the game is starting, over page 1, until the start is done: it cannot be closed
// meanwhile, and page 1 takes no input.
class StartingBox : public QProgressDialog {
public:
    explicit StartingBox(QWidget* page)
        : QProgressDialog(QStringLiteral("Starting Quake II..."), QString(), 0, 0, page) {
        setObjectName(TForm1::kStarting);
        setWindowModality(Qt::ApplicationModal);
        setMinimumDuration(0);
        setCancelButton(nullptr);
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The start watches the game for seconds. It runs on a thread of its own while the window goes on
// painting and answering, the box saying why it waits.
Failure startBeside(QWidget* page, const std::function<Failure()>& start) {
    StartingBox box(page);
    box.show();
    QEventLoop waiting;
    Failure failure;
    std::thread starter([&] {
        failure = start();
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    starter.join();
    return failure;
}

// What the launch says, in message boxes over page 1.
class MessageUser : public User {
public:
    explicit MessageUser(QWidget* page) : page_(page) {}
    void warn(const std::string& message) override { Dialogs::message(page_, fromCore(message)); }
    void refuse(const std::string& message) override { Dialogs::message(page_, fromCore(message)); }
    void fail(const std::string& message) override { Dialogs::error(page_, fromCore(message)); }
    // Only OK starts the game; a box closed any other way says what stays.
    bool confirm(const LaunchPlan& plan) override {
        if (Dialogs::confirm(page_, fromCore(plan.message)))
            return true;
        Dialogs::message(page_, fromCore(notStartedMessage(plan)));
        return false;
    }
    Failure whileStarting(const std::function<Failure()>& start) override {
        return startBeside(page_, start);
    }
    void started(const LaunchRequest&) override {}
    void preview(const LaunchPlan&) override {}

private:
    QWidget* page_;
};

} // namespace

TForm1::TForm1(WizardContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>()), ctx_(ctx) {
    ui->setupUi(this);
    applyFormFonts(this);
    move(198, 108);
    botBoxes_ = controls<QCheckBox>(this, kBotBoxes);
    mapButtons_ = controls<QRadioButton>(this, kMapButtons);
    for (int map = 1; map <= kMaps; ++map)
        connect(mapButtons_[static_cast<std::size_t>(map - 1)], &QRadioButton::clicked, this,
                [this, map] { RadioButtonClick(map); });
    connect(control<QPushButton>(this, kSetDirectory), &QPushButton::clicked, this,
            &TForm1::Button1Click);
    connect(control<QPushButton>(this, kNext), &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(control<QPushButton>(this, kOtherMap), &QPushButton::clicked, this,
            &TForm1::Button3Click);
}

TForm1::~TForm1() = default;

void TForm1::setSplash(QWidget* splash, std::chrono::milliseconds delay) {
    splash_ = splash;
    splashDelay_ = delay;
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow() {
    // The splash is modal while it stands, so the page is seen but not usable until it goes. It
    // stays on top of every window: what the user must know from the start is said once it has
    // gone, not behind it.
    QTimer::singleShot(splashDelay_, this, [this, splash = std::exchange(splash_, nullptr)] {
        delete splash.data();
        if (!startMessage_.isEmpty())
            Dialogs::message(this, std::exchange(startMessage_, {}));
    });
    // After the first paint: the answer reads each map's place on the disk.
    QTimer::singleShot(0, this, &TForm1::showBotNavigation);
}

void TForm1::showBotNavigation() {
    for (const Map& map : mapCatalogue()) {
        const bool found =
            ctx_.machine->botNavigationFound(ctx_.state.directories, std::string(map.name));
        mapButtons_[static_cast<std::size_t>(map.index - 1)]->setToolTip(
            fromCore(botNavigationTip(map.name, found)));
    }
}

BotTicks TForm1::tickedBots() const {
    BotTicks ticks{};
    for (std::size_t i = 0; i < botBoxes_.size(); ++i)
        ticks[i] = botBoxes_[i]->isChecked();
    return ticks;
}

void TForm1::RadioButtonClick(int map) {
    const Map& m = mapByIndex(map);
    control<QLabel>(this, kMapTitle)->setText(fromCore(m.title));
    ctx_.state.mapName = m.name;
}

void TForm1::Button3Click() {
    const auto name = dialogs_->otherMap(ctx_.state.directories);
    if (!name)
        return;
    control<QLabel>(this, kMapTitle)->setText(*name);
    ctx_.state.mapName = toCore(*name);
    // An exclusive group always keeps one button checked; lift that to clear them all.
    for (QRadioButton* button : mapButtons_) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TForm1::Button1Click() {
    const auto chosen = dialogs_->directories();
    if (!chosen)
        return;
    ctx_.state.directories = chosen->directories;
    ctx_.gameCommand = chosen->gameCommand;
    showBotNavigation();
}

void TForm1::Button2Click() {
    MessageUser user(this);
    LaunchSetup setup;
    setup.style = ctx_.style;
    setup.settings = ctx_.settings;
    setup.gameCommand = ctx_.gameCommand;
    if (runLaunch(ctx_.state, tickedBots(), *laterPages_, *ctx_.machine, user, setup) ==
        LaunchOutcome::Done)
        close();
}

} // namespace vexo::pages
