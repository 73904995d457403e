#pragma once

#include <AradTcam/Record.h>

#include <bit>

namespace Hardware::Mirl::AradTcam {

// A set of internal TCAM banks: bit n stands for bank n.
class KIV_EXPORT AradBankMap : public Record<AradBankMap> {
 public:
  static constexpr U16 min = 0;
  static constexpr U16 max = 0xffff;

  AradBankMap() = default;
  AradBankMap(U16 value) : value_(value) {}
  AradBankMap(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  AradBankMap(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  U16 value() const { return value_; }

  U16 hash() const { return value_; }
  U32 numBanks() const { return static_cast<U32>(std::popcount(value_)); }

 private:
  friend Model::Schema<AradBankMap>;

  U16 value_ = 0;
};

}  // namespace Hardware::Mirl::AradTcam
