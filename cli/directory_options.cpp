// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_options.h"

#include "install_ranking.h"

namespace vexo::cli {

EnteredDirectories directoryFields(const Options& o, const Environment& env,
                                   const VexoSettings& settings, Machine& machine) {
    const std::string defaultDir = defaultQuake2Dir(env.style, env.home);
    // Saved directories and the install search are used only when none of the three options is
    // given. Giving any one option skips both, and the fields not given take the defaults. The
    // search's notes are dropped.
    if (!o.quake2Dir && !o.gladiatorDir && !o.tourneyDir) {
        if (!settings.directories.quake2Dir.empty())
            return settings.directories;
        std::vector<std::string> notes;
        if (auto best = fieldsOfBestInstall(machine.findInstalls({}, notes), env.style))
            return *best;
    }
    // With only a Gladiator directory given, for example, the Quake II directory is the default
    // under home and the Tourney directory is its default.
    return {o.quake2Dir.value_or(defaultDir),
            o.gladiatorDir.value_or(std::string(kDefaultGladiatorDir)),
            o.tourneyDir.value_or(std::string(kDefaultTourneyDir))};
}

} // namespace vexo::cli
