// The dimensions of the TCAM. These types hold no state.
#pragma once

#include <AradTcam/Record.h>

namespace Hardware::Mirl::AradTcam {

// What holds for the whole chip family.
class KIV_EXPORT Constants : public Record<Constants> {
 public:
  static constexpr U8 numTcamLargeBanks = 12;
  static constexpr U8 numTcamBanks = 16;
  static constexpr U16 numTcamEntryPerLargeBank = 2048;
  static constexpr U16 numTcamEntryPerSmallBank = 128;
  static constexpr U8 schanWordSize = 4;

  Constants() = default;
  Constants(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  Constants(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }
};

class KIV_EXPORT AradConstants : public Record<AradConstants> {
 public:
  static constexpr U16 numTcamEntryPerLargeBank = 1024;
  static constexpr U8 numTcamSmallBanks = 2;
  static constexpr U8 numTcamBanks = 14;
  static constexpr U8 pdpBanksStart = 0;
  static constexpr U8 pdpBanksEnd = 0;

  AradConstants() = default;
  AradConstants(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  AradConstants(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }
};

class KIV_EXPORT JerichoConstants : public Record<JerichoConstants> {
 public:
  static constexpr U16 numTcamEntryPerLargeBank = 2048;
  static constexpr U8 numTcamSmallBanks = 4;
  static constexpr U8 numTcamBanks = 16;
  static constexpr U8 pdpBanksStart = 14;
  static constexpr U8 pdpBanksEnd = 15;

  JerichoConstants() = default;
  JerichoConstants(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  JerichoConstants(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }
};

class KIV_EXPORT QumranAxConstants : public Record<QumranAxConstants> {
 public:
  static constexpr U16 numTcamEntryPerLargeBank = 1024;
  static constexpr U8 numTcamSmallBanks = 4;
  static constexpr U8 numTcamBanks = 16;

  QumranAxConstants() = default;
  QumranAxConstants(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  QumranAxConstants(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }
};

}  // namespace Hardware::Mirl::AradTcam
