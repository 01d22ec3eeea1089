// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace vexo {

// A value, or the message that explains why there is none.
template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result refused(std::string message) {
        Result r;
        r.message_ = std::move(message);
        return r;
    }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const std::string& message() const { return message_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string message_;
};

// Empty when the value is acceptable, else the message to show: what the user chose wrong.
using Refusal = std::optional<std::string>;

// Empty when the machine did what was asked, else what it refused: the path and the reason.
using Failure = std::optional<std::string>;

} // namespace vexo
