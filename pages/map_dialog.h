#pragma once
#include "wizard_context.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TMap;
}

namespace vexo::pages {

// The map dialog (TMap) of page 1's "&Other...": a map name typed or browsed. OK confirms it;
// closing the dialog any other way is a cancel and the field goes back to the name last confirmed.
class TMap : public QDialog {
    Q_OBJECT

public:
    explicit TMap(WizardContext& ctx, QWidget* parent = nullptr);
    ~TMap() override;

    // The name confirmed with OK.
    QString mapName() const { return confirmed_; }
    // Where "&Browse" opens, set by page 1's "&Set Directory".
    void setBrowseDirectory(const QString& directory) { browseDirectory_ = directory; }

    void reject() override;

private:
    void Button1Click(); // "OK"
    void Button2Click(); // "&Browse"

    std::unique_ptr<Ui::TMap> ui;
    WizardContext& ctx_;
    QString confirmed_;
    QString browseDirectory_;
};

} // namespace vexo::pages
