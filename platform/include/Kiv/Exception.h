#pragma once

#include <Kiv/Types.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Kiv {

// The base of everything the framework raises. what() is exactly the text it was raised with.
class KIV_EXPORT Exception : public std::runtime_error {
 public:
  explicit Exception(std::string_view text) : runtime_error(std::string(text)), size_(text.size()) {}

  // The whole text, also past a NUL in it, where what() ends.
  std::string_view text() const noexcept { return {what(), size_}; }

 private:
  std::size_t size_;
};

// A value out of bounds, or a text or message that does not parse.
class KIV_EXPORT RangeException : public Exception {
 public:
  using Exception::Exception;
};

// The name or key is taken by something that is not what was asked for.
class KIV_EXPORT NameInUseException : public Exception {
 public:
  using Exception::Exception;
};

// An operation that the state of the object does not allow.
class KIV_EXPORT InternalException : public Exception {
 public:
  using Exception::Exception;
};

[[noreturn]] KIV_EXPORT void throwRangeException(std::string_view text);
[[noreturn]] KIV_EXPORT void throwNameInUseException(std::string_view text);
[[noreturn]] KIV_EXPORT void throwInternalException(std::string_view text);

// Declares, for a scope, that the caller is prepared for a kind of exception, so that code further
// down (or a debugger stopped at a throw) can tell a handled exception from a surprise.
class KIV_EXPORT Expect {
 public:
  enum Id { any = 0, range = 12, nameInUse = 16, entityIdUnavailable = 48 };

  explicit Expect(int id) : id_(id), outer_(innermost_) { innermost_ = this; }
  ~Expect() { innermost_ = outer_; }
  Expect(Expect const&) = delete;
  Expect& operator=(Expect const&) = delete;

  // Whether a scope of this thread expects exactly this id.
  static bool inForce(int id);

 private:
  // Initial-exec, because every announcement passes here and the general model costs a call.
  [[gnu::tls_model("initial-exec")]] static constinit thread_local Expect const* innermost_;

  int id_;
  Expect const* outer_;
};

}  // namespace Kiv
