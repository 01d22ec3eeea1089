#include "text.h"

#include <algorithm>
#include <cctype>

namespace vexo::text {

long long positionOf(std::string_view needle, std::string_view hay) {
    const auto at = hay.find(needle);
    return at == std::string_view::npos ? 0 : static_cast<long long>(at) + 1;
}

void insertAt(std::string& s, std::string_view what, long long pos) {
    const auto size = static_cast<long long>(s.size());
    if (pos < 1)
        pos = 1;
    if (pos > size + 1)
        pos = size + 1;
    s.insert(static_cast<std::size_t>(pos - 1), what);
}

void deleteFrom(std::string& s, long long pos, long long n) {
    const auto size = static_cast<long long>(s.size());
    if (s.empty() || pos < 1 || pos > size || n <= 0)
        return;
    s.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n));
}

std::string subText(std::string_view s, long long pos, long long n) {
    const auto size = static_cast<long long>(s.size());
    if (pos < 1)
        pos = 1;
    if (pos > size || n < 0)
        return {};
    return std::string(s.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n)));
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace vexo::text
