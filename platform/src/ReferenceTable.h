#pragma once

#include <Kiv/Ptr.h>

#include <mutex>
#include <unordered_map>

namespace Kiv {

// The living objects that a text form refers to, by their numbers. Threads that share no object share this.
class ReferenceTable {
 public:
  static ReferenceTable& instance();

  U64 numberOf(PtrInterface const&);
  Ptr<PtrInterface> find(U64 number);
  void forget(PtrInterface const&);

 private:
  std::mutex mutex_;
  std::unordered_map<PtrInterface const*, U64> numbers_;
  std::unordered_map<U64, PtrInterface const*> objects_;
  U64 lastNumber_ = 0;
};

}  // namespace Kiv
