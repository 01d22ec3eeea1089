#pragma once
#include <string_view>

namespace vexo::text {

// Equal but for the letter case of ASCII letters.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace vexo::text
