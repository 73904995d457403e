#pragma once

#include <Kiv/Types.h>

#include <exception>

namespace Kiv {

// Lets a series of steps run to its end although some of them throw.
class FirstFailure {
 public:
  void attempt(auto&& step) {
    try {
      step();
    } catch (...) {
      if (!first_) first_ = std::current_exception();
    }
  }

  // Raises the first exception again, if there was one.
  void raise() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::exception_ptr first_;
};

}  // namespace Kiv
