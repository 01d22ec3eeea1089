// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file in memory for the map readers' fuzz targets: it fails the run on a read outside the
// file, and counts what was read, so a target can check that memory stays bounded.
#include "byte_source.h"
#include "console_text.h"
#include "plan_properties.h"

#include <cstdint>
#include <string>

namespace vexo::fuzz {

class BoundedSource : public ByteSource {
public:
    explicit BoundedSource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::optional<std::string> read(std::uint64_t offset, std::size_t length) const override {
        if (offset > bytes_.size() || length > bytes_.size() - offset)
            fail("read of " + std::to_string(length) + " bytes at " + std::to_string(offset) +
                 " in a file of " + std::to_string(bytes_.size()));
        total_ += length;
        return std::string(bytes_.substr(static_cast<std::size_t>(offset), length));
    }
    std::uint64_t bytesRead() const { return total_; }

private:
    std::string_view bytes_;
    mutable std::uint64_t total_ = 0;
};

inline bool printableAscii(std::string_view s) {
    for (const char c : s)
        if (c < ' ' || c > '~')
            return false;
    return true;
}

// A message as it may be shown: nothing in it is left for the escaping of shown values to do (no
// control character, no control of text direction, no byte that is not UTF-8).
inline bool shownAsItIs(std::string_view s) {
    return shownValue(s) == s;
}

} // namespace vexo::fuzz
