// SPDX-License-Identifier: GPL-3.0-or-later
#include "bots_page.h"

#include "ui_bots_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "enter_key.h"
#include "form_fonts.h"
#include "page_one_dialogs.h"
#include "tool_tips.h"

#include <QCloseEvent>
#include <QFutureWatcher>
#include <QMoveEvent>
#include <QProgressDialog>
#include <QShowEvent>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <utility>

namespace vexo::pages {
namespace {

// Says that the game is starting, over page 1, until the start is done: it cannot be closed
// meanwhile, so its title bar offers no close button, and page 1 takes no input. It moves with
// page 1, which a window manager still lets the user drag.
class StartingBox : public QProgressDialog {
public:
    explicit StartingBox(QWidget* page)
        : QProgressDialog(QStringLiteral("Starting Quake II..."), QString(), 0, 0, page) {
        setObjectName(TForm1::kStarting);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowModality(Qt::ApplicationModal);
        setMinimumDuration(0);
        setCancelButton(nullptr);
        page->installEventFilter(this);
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move && watched == parent()) {
            const auto* moved = static_cast<QMoveEvent*>(event);
            move(pos() + moved->pos() - moved->oldPos());
        }
        return QProgressDialog::eventFilter(watched, event);
    }
};

// The start watches the game for seconds. It runs on a thread of the pool while the box, modal,
// says why the window waits; the window goes on painting and answering meanwhile. What the start
// throws is a failure like any other, said in the error box.
Failure startBeside(QWidget* page, const std::function<Failure()>& start) {
    StartingBox box(page);
    QFutureWatcher<Failure> watcher;
    QObject::connect(&watcher, &QFutureWatcher<Failure>::finished, &box, &QDialog::accept);
    watcher.setFuture(QtConcurrent::run([&start]() -> Failure {
        try {
            return start();
        } catch (const std::exception& e) {
            return Failure(e.what());
        }
    }));
    box.exec();
    return watcher.result();
}

// What the launch says, in message boxes over page 1.
class MessageUser : public User {
public:
    MessageUser(QWidget* page, Dialogs& dialogs) : page_(page), dialogs_(dialogs) {}
    // Closing the box goes back to page 1, to tick bots.
    bool goOnWithoutBots() override { return dialogs_.confirm(page_, fromCore(kNoBotsQuestion)); }
    void warn(const std::string& message) override { dialogs_.message(page_, fromCore(message)); }
    void refuse(const std::string& message) override { dialogs_.message(page_, fromCore(message)); }
    void fail(const std::string& message) override { dialogs_.error(page_, fromCore(message)); }
    // Only OK starts the game; a box closed any other way says what stays.
    bool confirm(const LaunchPlan& plan) override {
        if (dialogs_.confirm(page_, fromCore(plan.message)))
            return true;
        dialogs_.message(page_, fromCore(notStartedMessage(plan)));
        return false;
    }
    Failure whileStarting(const std::function<Failure()>& start) override {
        return startBeside(page_, start);
    }
    void started(const LaunchRequest&) override {}
    void preview(const LaunchPlan&) override {}

private:
    QWidget* page_;
    Dialogs& dialogs_;
};

} // namespace

TForm1::TForm1(WizardContext& ctx, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>()), ctx_(ctx), dialogs_(dialogs) {
    ui->setupUi(this);
    applyFormFonts(this);
    wrapToolTips();
    move(198, 108);
    botBoxes_ = {ui->CheckBox1,  ui->CheckBox2,  ui->CheckBox3,  ui->CheckBox4,  ui->CheckBox5,
                 ui->CheckBox6,  ui->CheckBox7,  ui->CheckBox8,  ui->CheckBox9,  ui->CheckBox10,
                 ui->CheckBox11, ui->CheckBox12, ui->CheckBox13, ui->CheckBox14, ui->CheckBox15,
                 ui->CheckBox16, ui->CheckBox17, ui->CheckBox18};
    mapButtons_ = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4,
                   ui->RadioButton5, ui->RadioButton6, ui->RadioButton7, ui->RadioButton8};
    for (int map = 1; map <= kMaps; ++map)
        connect(mapButtons_[static_cast<std::size_t>(map - 1)], &QRadioButton::clicked, this,
                [this, map] { RadioButtonClick(map); });
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    pressFocusedButtonsWithEnter(*this);
    // The page is no dialog: "&Next" takes Enter from the bots' and maps' buttons itself.
    pressWithEnter(*this, *ui->Button2);
}

TForm1::~TForm1() = default;

void TForm1::setSplash(std::unique_ptr<QWidget> splash, std::chrono::milliseconds delay) {
    splash_ = std::move(splash);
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
    QTimer::singleShot(splashDelay_, this, [this] {
        splash_.reset();
        if (!startMessage_.isEmpty())
            dialogs_.message(this, std::exchange(startMessage_, {}));
    });
    // After the first paint: the answer reads each map's place on the disk.
    QTimer::singleShot(0, this, &TForm1::showBotNavigation);
    // The keyboard starts at the first bot, and the style shows it there before any Tab: Qt draws
    // the focus only once the keyboard has moved it.
    ui->CheckBox1->setFocus(Qt::ActiveWindowFocusReason);
    setAttribute(Qt::WA_KeyboardFocusChange);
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
    ui->Label8->setText(fromCore(m.title));
    ctx_.state.mapName = m.name;
}

void TForm1::Button3Click() {
    const auto name = pageDialogs_->otherMap(ctx_.state.directories);
    if (!name)
        return;
    ui->Label8->setText(*name);
    ctx_.state.mapName = toCore(*name);
    // An exclusive group always keeps one button checked; lift that to clear them all.
    for (QRadioButton* button : mapButtons_) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TForm1::Button1Click() {
    const auto chosen = pageDialogs_->directories();
    if (!chosen)
        return;
    ctx_.state.directories = chosen->directories;
    ctx_.gameCommand = chosen->gameCommand;
    showBotNavigation();
}

void TForm1::Button2Click() {
    MessageUser user(this, dialogs_);
    LaunchSetup setup;
    setup.style = ctx_.style;
    setup.settings = ctx_.settings;
    setup.gameCommand = ctx_.gameCommand;
    if (runLaunch(ctx_.state, tickedBots(), *laterPages_, *ctx_.machine, user, setup) ==
        LaunchOutcome::Done)
        close();
}

} // namespace vexo::pages
