// Any bytes from a peer, after which the link is still working, closed with a reason, or was told to close.
#include <cstdint>
#include <cstdlib>

#include "LinkTarget.h"
#include "attrlog/Rig.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string_view const bytes(reinterpret_cast<char const*>(data), size);
  LinkTarget const target;
  Support::Random random(2);
  // Changes of our own come in between, to meet whatever state the peer has left half done.
  for (std::string_view const half : {bytes.substr(0, size / 2), bytes.substr(size / 2)}) {
    target.link.feed(half);
    for (int i = 0; i < 10; ++i) target.scene.change(random, LinkTarget::maxText);
    target.link.drain();
  }
  bool const mayCloseCleanly = bytes.find(Support::payload(Support::closeMessage)) != std::string_view::npos;
  bool const hasReason = !target.link->error().empty();
  if ((target.link->isOpen() ? hasReason : !hasReason && !mayCloseCleanly) || target.link->wantsWrite()) std::abort();
  return 0;
}
