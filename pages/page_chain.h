// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "launch_run.h"
#include "path_style.h"

namespace vexo::pages {

class TForm2;
class TForm3;
class TForm4;
class TForm5;

// The pages after page 1, one after the other: page 2, and for a team match pages 3, 4 and 5. Each
// page is given what it shows and hands back its part of the launch choices, which the chain puts
// together in the state. Closing any page cancels the whole chain, and nothing is kept of it. The
// settings file's tourney settings, or why it could not give them, are what page 5's tourney
// option is refused for.
class PageChain : public Pages {
public:
    PageChain(TForm2& matchSettings, TForm3& teamSkins, TForm4& teamRosters, TForm5& teamOrders,
              PathStyle style, const Result<TourneySettings>& settings);

    Result<PagesEnd> run(WizardState& state) override;

private:
    TForm2& matchSettings_;
    TForm3& teamSkins_;
    TForm4& teamRosters_;
    TForm5& teamOrders_;
    PathStyle style_;
    const Result<TourneySettings>& settings_;
};

} // namespace vexo::pages
