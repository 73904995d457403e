#include <Kiv/NboAttrLog/StringPieces.h>

namespace Kiv {

void operator<<(Ptr<NboAttrLog::Out> const& out, String8::IteratorConst& position) {
  constexpr std::size_t framing = 64;
  std::string_view const text = position.text();
  if (text.size() != static_cast<U32>(text.size())) throwRangeException("string too long for the attribute log");
  std::string_view const piece = text.substr(position.index(), NboAttrLog::Out::maxMessageSize() - framing);
  out << static_cast<U32>(text.size()) << static_cast<U32>(position.index());
  out->putBytes(piece);
  position += piece.size();
}

void String8::Iterator::readPiece(NboAttrLog::In& in) {
  U32 const length = in.nextU32();
  U32 const offset = in.nextU32();
  bool const continues = offset == 0 || (length == length_ && offset == text_.size());
  if (!continues || in.unread() > length - offset) throwRangeException("piece does not fit its string");
  std::span<char const> const piece = in.nextBytes(in.unread());
  length_ = length;
  text_.resize(offset);
  text_.append(piece.begin(), piece.end());
}

}  // namespace Kiv
