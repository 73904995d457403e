#pragma once

#include <cstddef>

namespace Support {

// How often operator new has run in this process, and how many bytes of what it handed out are still held.
std::size_t allocationCount();
std::size_t allocatedBytes();

std::size_t allocationsIn(auto&& action) {
  std::size_t const before = allocationCount();
  action();
  return allocationCount() - before;
}

}  // namespace Support
