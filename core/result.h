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

// Nothing to say, or the message to show. Each kind of message is its own type, so that one kind
// cannot be passed or returned where the other is meant.
template <class Kind> class Message {
public:
    Message() = default;
    Message(std::nullopt_t) {}
    Message(std::string text) : text_(std::move(text)) {}
    Message(const char* text) : text_(text) {}
    explicit operator bool() const { return text_.has_value(); }
    bool has_value() const { return text_.has_value(); }
    const std::string& value() const { return *text_; }
    const std::string& operator*() const { return *text_; }
    const std::string* operator->() const { return &*text_; }
    friend bool operator==(const Message&, const Message&) = default;

private:
    std::optional<std::string> text_;
};

struct RefusalKind;
struct FailureKind;

// Empty when the value is acceptable, else the message to show: what the user chose wrong. Nothing
// was changed.
using Refusal = Message<RefusalKind>;

// Empty when the machine did what was asked, else what it refused: the path and the reason.
using Failure = Message<FailureKind>;

} // namespace vexo
