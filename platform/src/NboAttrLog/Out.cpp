#include <Kiv/NboAttrLog/Out.h>

#include <algorithm>

namespace Kiv::NboAttrLog {

void Out::makeRoom(std::size_t count) { buffer_.resize(std::bit_ceil(end_ + count)); }

void Out::putBytes(std::string_view bytes) { std::ranges::copy(bytes, extend(bytes.size())); }

Ptr<Out> const& operator<<(Ptr<Out> const& out, String8 const& text) {
  out->put(static_cast<U32>(text.size()));
  out->putBytes(text);
  return out;
}

}  // namespace Kiv::NboAttrLog
