#pragma once
#include "page_dialog.h"
#include "skins.h"
#include "wizard_context.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TForm3;
}

namespace vexo::pages {

// Page 3 (TForm3): the two team skins, team A's first. "&Next" hands them to the roster page and
// shows it.
class TForm3 : public PageDialog {
    Q_OBJECT

public:
    explicit TForm3(WizardContext& ctx, QWidget* parent = nullptr);
    ~TForm3() override;

    // Where the skin file dialog opens, set by page 1's "&Set Directory".
    void setSkinDirectory(const QString& directory) { skinDirectory_ = directory; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1Click(); // "&Select"
    void Button2Click(); // "&Next"
    void Memo1KeyDown();

    std::unique_ptr<Ui::TForm3> ui;
    WizardContext& ctx_;
    SkinPicker picker_;
    QString skinDirectory_;
};

} // namespace vexo::pages
