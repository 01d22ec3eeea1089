// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace vexo {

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

// Empty when the value is acceptable, else the message to show: what the user chose wrong (an
// option, a field, a value in the settings file). Nothing was changed.
using Refusal = Message<RefusalKind>;

// Empty when the machine did what was asked, else what it refused: the path and the reason.
using Failure = Message<FailureKind>;

// Why a result holds no value: a refusal or a failure, each with its message.
class Problem {
public:
    Problem(Refusal refusal) : refusal_(std::move(refusal)) {}
    Problem(Failure failure) : failure_(std::move(failure)) {}
    // Empty unless the problem is of that kind.
    const Refusal& refusal() const { return refusal_; }
    const Failure& failure() const { return failure_; }
    const std::string& message() const { return refusal_ ? *refusal_ : *failure_; }

private:
    Refusal refusal_;
    Failure failure_;
};

// A value, or the refusal or failure that explains why there is none. A refusal or failure given
// in place of the value holds its message.
template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Refusal refusal) : problem_(std::move(refusal)) {}
    Result(Failure failure) : problem_(std::move(failure)) {}
    // Another result's problem, passed on.
    Result(Problem problem) : problem_(std::move(problem)) {}
    static Result refused(std::string message) { return Refusal(std::move(message)); }
    static Result failed(std::string message) { return Failure(std::move(message)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }

    // Why there is no value; only for a result that holds none.
    const Problem& problem() const { return *problem_; }
    // Empty unless the result is a problem of that kind.
    Refusal refusal() const { return problem_ ? problem_->refusal() : Refusal(); }
    Failure failure() const { return problem_ ? problem_->failure() : Failure(); }
    // The problem's message, of either kind; empty for a value.
    const std::string& message() const {
        static const std::string none;
        return problem_ ? problem_->message() : none;
    }

private:
    std::optional<T> value_;
    std::optional<Problem> problem_;
};

} // namespace vexo
