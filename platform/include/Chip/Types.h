// The value types of the switching chip and of the second TCAM device.
#pragma once

#include <Chip/Number.h>

#include <bit>

class KIV_EXPORT U4 : public Kiv::Number<U4, U8> {
 public:
  using Number::Number;
  static constexpr U8 limit = 0x0f;
  static constexpr std::string_view outOfRange = "U4::value < 0 or > 0x0f not allowed";
};

namespace Hardware::Mirl {

// Identifies a chip. The default is `null`.
class KIV_EXPORT FapId : public Kiv::Number<FapId, U16, 2048> {
 public:
  using Number::Number;
  static constexpr U16 min = 0, any = 2046, null = 2048, limit = null;
  static constexpr std::string_view outOfRange = "FapId::value < FapId::min or > FapId::null not allowed";
};

// The counter engine that counts a database's hits.
enum KIV_EXPORT TcamCounterFeature : U32 { counterFeatureNone, counterFeatureAcl, counterFeaturePbr };

inline Kiv::KivType* _fwkType_TcamCounterFeature() { return Kiv::Builtin<TcamCounterFeature>::_fwkType(); }
inline Kiv::KivType* kivTypeOf(TcamCounterFeature) { return _fwkType_TcamCounterFeature(); }

using Kiv::valueToStrep;
KIV_EXPORT Kiv::String8 valueToStrep(TcamCounterFeature const&);
KIV_EXPORT TcamCounterFeature sequenceToValue(Kiv::String8::IteratorConst&, Kiv::String8::IteratorConst const&,
                                              TcamCounterFeature*);

}  // namespace Hardware::Mirl

namespace Hardware::Kbp {

using Kiv::valueToStrep;

class KIV_EXPORT TcamBank : public Kiv::Number<TcamBank, U8> {
 public:
  using Number::Number;
  static constexpr U8 min = 0, numAllocatable = 28, null = 32, limit = null;
  static constexpr std::string_view outOfRange = "TcamBank::value < TcamBank::min or > TcamBank::null not allowed";
};

struct LsnBank {
  static constexpr U8 numAllocatable = 7;
};

class KIV_EXPORT UdaBank : public Kiv::Number<UdaBank, U16> {
 public:
  using Number::Number;
  static constexpr U16 min = 0, null = 248, limit = null;
  static constexpr std::string_view outOfRange = "UdaBank::value < UdaBank::min or > UdaBank::null not allowed";
};

// Bit n stands for TCAM bank n.
class KIV_EXPORT TcamBankMap : public Kiv::Number<TcamBankMap, U32> {
 public:
  using Number::Number;
  static constexpr U32 min = 0, max = (1U << TcamBank::numAllocatable) - 1, limit = max;
  static constexpr std::string_view outOfRange =
      "TcamBankMap::value < TcamBankMap::min or > TcamBankMap::max not allowed";
  constexpr U32 numBanks() const { return static_cast<U32>(std::popcount(value())); }
};

// Bit n stands for LSN bank n.
class KIV_EXPORT LsnBankMap : public Kiv::Number<LsnBankMap, U8> {
 public:
  using Number::Number;
  static constexpr U8 min = 0, max = (1U << LsnBank::numAllocatable) - 1, limit = max;
  static constexpr std::string_view outOfRange = "LsnBankMap::value < LsnBankMap::min or > LsnBankMap::max not allowed";
  constexpr U32 numBanks() const { return static_cast<U32>(std::popcount(value())); }
};

// A key processing unit.
class KIV_EXPORT Kpu : public Kiv::Number<Kpu, U8> {
 public:
  using Number::Number;
  static constexpr U8 min = 0, null = 4, limit = null;
  static constexpr std::string_view outOfRange = "Kpu::value < Kpu::min or > Kpu::null not allowed";
};

}  // namespace Hardware::Kbp

namespace VaqTcam {

using Kiv::valueToStrep;

// The default is version 1.
class KIV_EXPORT TcamKeyVersion : public Kiv::Number<TcamKeyVersion, U32, 1> {
 public:
  using Number::Number;
  static constexpr std::string_view outOfRange = "TcamKeyVersion::value < 0 or > 0xffffffff not allowed";
};

}  // namespace VaqTcam

namespace Fennic {

using Kiv::valueToStrep;

// A set of the up to 64 chips of one switch: bit n stands for chip n.
class KIV_EXPORT Fapmask : public Kiv::Number<Fapmask, U64> {
 public:
  using Number::Number;
  static constexpr std::string_view outOfRange = "Fapmask::value < 0 not allowed";
};

}  // namespace Fennic
