#pragma once

#include <AradTcam/Database.h>
#include <AradTcam/Record.h>
#include <AradTcam/TcamQualifier.h>

namespace Hardware::Mirl::AradTcam {

// One copy engine of the PMF stage, named by the database it serves and the qualifier it produces.
class KIV_EXPORT PmfCe : public Record<PmfCe> {
 public:
  PmfCe() = default;
  PmfCe(Database db, TcamQualifier qualifier) : db_(db), qualifier_(qualifier) {}
  PmfCe(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  PmfCe(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  Database db() const { return db_; }
  TcamQualifier qualifier() const { return qualifier_; }

  std::strong_ordering operator<=>(PmfCe const&) const;
  U32 hash() const { return db_ << 16 | qualifier_; }

 private:
  friend Model::Schema<PmfCe>;

  Database db_ = dbNone;
  TcamQualifier qualifier_ = nullQualifier;
};

// What one PMF instruction takes from a packet.
class KIV_EXPORT PmfInstructionValue : public Record<PmfInstructionValue> {
 public:
  MIRL_NESTED_ENUMERATION(Header, ftmh, header1, header2, header3, header4, header5, fwd, fwdPlusOne);

  PmfInstructionValue() = default;
  PmfInstructionValue(Header header, S8 offset, U8 length, bool nibbleOffset)
      : header_(header), offset_(offset), length_(length), nibbleOffset_(nibbleOffset) {}
  PmfInstructionValue(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  PmfInstructionValue(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  Header header() const { return header_; }
  S8 offset() const { return offset_; }
  U8 length() const { return length_; }
  bool nibbleOffset() const { return nibbleOffset_; }

 private:
  friend Model::Schema<PmfInstructionValue>;

  Header header_ = ftmh;
  S8 offset_ = 0;
  U8 length_ = 0;
  bool nibbleOffset_ = false;
};

MIRL_ENUMERATION_TEXTS(PmfInstructionValue::Header);

}  // namespace Hardware::Mirl::AradTcam
