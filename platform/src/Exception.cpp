/*
 * Throws the platform's exceptions and keeps a chain of Expect scopes for each thread, which
 * inForce follows from the innermost outwards until an id matches.
 */
#include <Kiv/Exception.h>

namespace Kiv {

void throwRangeException(std::string_view text) { throw RangeException(text); }
void throwNameInUseException(std::string_view text) { throw NameInUseException(text); }
void throwInternalException(std::string_view text) { throw InternalException(text); }

constinit thread_local Expect const* Expect::innermost_ = nullptr;

bool Expect::inForce(int id) {
  for (Expect const* scope = innermost_; scope; scope = scope->outer_) {
    if (scope->id_ == id) return true;
  }
  return false;
}

}  // namespace Kiv
