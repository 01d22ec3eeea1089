// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// A file as the map readers see it: its size and reads of byte ranges. The readers never touch
// the disk themselves, so they read no more than they ask for and tests need no files.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly `length` bytes from `offset`, or nothing when they could not be read. Callers keep
    // offset + length within size().
    virtual std::optional<std::string> read(std::uint64_t offset, std::size_t length) const = 0;
};

// A stretch of another source, such as one file inside a pak.
class ByteWindow : public ByteSource {
public:
    ByteWindow(const ByteSource& whole, std::uint64_t offset, std::uint64_t length)
        : whole_(whole), offset_(offset), length_(length) {}
    std::uint64_t size() const override { return length_; }
    std::optional<std::string> read(std::uint64_t offset, std::size_t length) const override {
        return whole_.read(offset_ + offset, length);
    }

private:
    const ByteSource& whole_;
    std::uint64_t offset_;
    std::uint64_t length_;
};

// Bytes in memory.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::optional<std::string> read(std::uint64_t offset, std::size_t length) const override {
        if (offset > bytes_.size() || length > bytes_.size() - offset)
            return std::nullopt;
        return std::string(bytes_.substr(static_cast<std::size_t>(offset), length));
    }

private:
    std::string_view bytes_;
};

// A little-endian signed 32-bit number at `at` of `bytes` (which holds at least at + 4 bytes).
inline std::int32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<std::int32_t>(v);
}

} // namespace vexo
