#include "bots_page.h"

#include "ui_bots_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "directories_dialog.h"
#include "form_fonts.h"
#include "launch_run.h"
#include "map_dialog.h"
#include "match_settings_page.h"
#include "team_skins_page.h"

#include <QShowEvent>
#include <QTimer>

#include <utility>

namespace vexo::pages {
namespace {

// The later pages as the user goes through them: page 2, and from its "&Team" the team pages.
class ShownPages : public Pages {
public:
    explicit ShownPages(TForm2& form2) : form2_(form2) {}
    Refusal run(WizardState&) override {
        // However the pages were left, the launch goes on with what they stored.
        form2_.exec();
        return std::nullopt;
    }

private:
    TForm2& form2_;
};

// What the launch says, in message boxes over page 1.
class MessageUser : public User {
public:
    explicit MessageUser(QWidget* page) : page_(page) {}
    void warn(const std::string& message) override { Dialogs::message(page_, fromCore(message)); }
    void refuse(const std::string& message) override { Dialogs::message(page_, fromCore(message)); }
    void fail(const std::string& message) override { Dialogs::error(page_, fromCore(message)); }
    void confirm(const LaunchPlan& plan) override {
        Dialogs::message(page_, fromCore(plan.message));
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
    const auto buttons = radioButtons();
    for (int map = 1; map <= kMaps; ++map)
        connect(buttons[static_cast<std::size_t>(map - 1)], &QRadioButton::clicked, this,
                [this, map] { RadioButtonClick(map); });
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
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
    // The splash is modal while it stands, so the page is seen but not usable until it goes.
    if (splash_)
        QTimer::singleShot(splashDelay_, splash_.data(), &QObject::deleteLater);
    splash_ = nullptr;
    // After the first paint: the answer reads each map's place on the disk.
    QTimer::singleShot(0, this, &TForm1::showBotNavigation);
    if (!startMessage_.isEmpty())
        QTimer::singleShot(splashDelay_, this, [this, message = std::exchange(startMessage_, {})] {
            Dialogs::message(this, message);
        });
}

void TForm1::showBotNavigation() {
    const auto buttons = radioButtons();
    for (const Map& map : mapCatalogue()) {
        const bool found =
            ctx_.machine->botNavigationFound(ctx_.state.directories, std::string(map.name));
        buttons[static_cast<std::size_t>(map.index - 1)]->setToolTip(
            fromCore(botNavigationTip(map.name, found)));
    }
}

std::array<QRadioButton*, kMaps> TForm1::radioButtons() const {
    return {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4,
            ui->RadioButton5, ui->RadioButton6, ui->RadioButton7, ui->RadioButton8};
}

BotTicks TForm1::tickedBots() const {
    const std::array<const QCheckBox*, kBots> boxes{
        ui->CheckBox1,  ui->CheckBox2,  ui->CheckBox3,  ui->CheckBox4,  ui->CheckBox5,
        ui->CheckBox6,  ui->CheckBox7,  ui->CheckBox8,  ui->CheckBox9,  ui->CheckBox10,
        ui->CheckBox11, ui->CheckBox12, ui->CheckBox13, ui->CheckBox14, ui->CheckBox15,
        ui->CheckBox16, ui->CheckBox17, ui->CheckBox18};
    BotTicks ticks{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        ticks[i] = boxes[i]->isChecked();
    return ticks;
}

void TForm1::RadioButtonClick(int map) {
    const Map& m = mapByIndex(map);
    ui->Label8->setText(fromCore(m.title));
    ctx_.state.mapName = m.name;
}

void TForm1::Button3Click() {
    if (ctx_.map->exec() != QDialog::Accepted)
        return;
    ui->Label8->setText(ctx_.map->mapName());
    ctx_.state.mapName = toCore(ctx_.map->mapName());
    // An exclusive group always keeps one button checked; lift that to clear them all.
    for (QRadioButton* button : radioButtons()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TForm1::Button1Click() {
    if (ctx_.directory->exec() != QDialog::Accepted)
        return;
    const Directories& dirs = ctx_.directory->directories();
    ctx_.state.directories = dirs;
    ctx_.gameCommand = ctx_.directory->gameCommand();
    ctx_.map->setBrowseDirectory(fromCore(mapDialogDirectory(dirs.quake2Dir, ctx_.style)));
    ctx_.form3->setSkinDirectory(fromCore(skinDialogDirectory(dirs.quake2Dir, ctx_.style)));
    showBotNavigation();
}

void TForm1::Button2Click() {
    ShownPages pages(*ctx_.form2);
    MessageUser user(this);
    LaunchSetup setup;
    setup.style = ctx_.style;
    setup.settings = ctx_.settings;
    setup.gameCommand = ctx_.gameCommand;
    if (runLaunch(ctx_.state, tickedBots(), pages, *ctx_.machine, user, setup) ==
        LaunchOutcome::Done)
        close();
}

} // namespace vexo::pages
