/*
 * Makes a value of the five properties that tell one field from another, for use as a map key. It
 * can be built from the values, read from an attribute log or parsed from text.
 */
#pragma once

#include <AradTcam/Database.h>
#include <AradTcam/Record.h>

namespace Hardware::Mirl::AradTcam {

// Identifies one user-defined field.
class KIV_EXPORT UdfKey : public Record<UdfKey> {
 public:
  UdfKey() = default;
  UdfKey(U8 baseHdr, U8 offset, U8 length, bool low, Database dbType)
      : baseHdr_(baseHdr), offset_(offset), length_(length), low_(low), dbType_(dbType) {}
  // Dereferences `in` at once, so it must not be null. The second argument just selects this
  // constructor.
  UdfKey(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  UdfKey(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  U8 baseHdr() const { return baseHdr_; }
  U8 offset() const { return offset_; }
  U8 length() const { return length_; }
  bool low() const { return low_; }
  Database dbType() const { return dbType_; }

  // Has to tell apart keys that differ in length or low alone, since hash() uses neither.
  std::strong_ordering operator<=>(UdfKey const&) const;
  // Weak: many keys share a hash.
  U32 hash() const { return U32{dbType_} << (baseHdr_ + 16) % 32 << (offset_ + 8) % 32; }

 private:
  friend Model::Schema<UdfKey>;

  U8 baseHdr_ = 0;
  U8 offset_ = 0;
  U8 length_ = 16;
  bool low_ = false;
  Database dbType_ = dbNone;
};

}  // namespace Hardware::Mirl::AradTcam
