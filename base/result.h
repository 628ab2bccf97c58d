// How every layer of the game says that something failed, and why.
//
//   Result<Pixels> picture = ReadPicture(path);
//   if (!picture) { Log("%s: %s", path, picture.Reason().c_str()); return -1; }
//   Use(*picture);
//
//   Result<> written = WriteFileAtomically(path, text);   // Result<> carries no value
//   if (!written) return Failure{"scores not kept: " + written.Reason()};
//
// An operation that can fail returns a Result: its value, or a Failure with a short reason in
// English, in a few words a developer can act on ("truncated (needs 28 bytes, has 10)").
// The reason is for the log and for the tools' messages, never for the player. The operations
// whose failure value the game's design fixes (-1 handles, 0 for an asset file) keep it, and
// say their reason to the log (base/log.h) instead. Nothing is thrown.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace base {

struct Failure {
    std::string reason;  // a short reason in English
};

struct Done {};  // the value of a Result<> that succeeded

template <typename T = Done>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}                // NOLINT: a value is a success
    Result(Failure failure) : reason_(std::move(failure.reason)) {}  // NOLINT: so is a failure

    explicit operator bool() const { return value_.has_value(); }
    bool Ok() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T TakeValue() { return std::move(*value_); }  // only after a check
    T ValueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }  // the value, or fallback on failure
    const std::string& Reason() const { return reason_; }  // empty on success

private:
    std::optional<T> value_;
    std::string reason_;
};

}  // namespace base
