#pragma once
// Text operations of the wizard. Positions count from 1; 0 means "not found".
// They work byte for byte on 8-bit text and never throw for odd positions.
#include <string>
#include <string_view>

namespace vexo::text {

// Position of the first occurrence of `needle` in `hay`, or 0.
long long positionOf(std::string_view needle, std::string_view hay);

// Puts `what` in front of the character at `pos`; below 1 counts as 1, past the end appends.
void insertAt(std::string& s, std::string_view what, long long pos);

// Removes up to `n` characters from `pos`; nothing when `pos` is outside the text or n <= 0.
void deleteFrom(std::string& s, long long pos, long long n);

// Up to `n` characters from `pos`; below 1 counts as 1; past the end or n < 0 gives "".
std::string subText(std::string_view s, long long pos, long long n);

bool endsWith(std::string_view s, std::string_view tail);

// Equal but for the letter case of ASCII letters.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace vexo::text
