/*
 * Builds a wizard state whose quake2Dir is the given one, every other field defaulted.
 */
#include "wizard_state.h"

#include <utility>

namespace vexo {

WizardState initialState(std::string quake2Dir) {
    WizardState s;
    s.quake2Dir = std::move(quake2Dir);
    return s;
}

} // namespace vexo
