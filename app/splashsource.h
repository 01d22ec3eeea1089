// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class Tsplash;
}

namespace vexo::app {

// The picture shown while the forms are created. It is modal while it stands, so page 1 is seen
// but cannot be used until page 1 removes it.
class Tsplash : public QWidget {
    Q_OBJECT

public:
    Tsplash();
    ~Tsplash() override;

private:
    std::unique_ptr<Ui::Tsplash> ui;
};

} // namespace vexo::app
