#include <Kiv/NboAttrLog/In.h>

namespace Kiv::NboAttrLog {

void In::throwTruncated() { throwRangeException("premature end of message"); }

void In::positionIs(std::size_t position) {
  if (position > bytes_.size()) throwTruncated();
  position_ = position;
}

bool In::nextbool() {
  U8 const byte = nextU8();
  if (byte > 1) throwRangeException("bool");
  return byte != 0;
}

String8 In::nextString() {
  std::span<char const> const text = nextBytes(nextU32());
  return String8(std::string_view(text.data(), text.size()));
}

}  // namespace Kiv::NboAttrLog
