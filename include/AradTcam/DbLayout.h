// The records that describe how a database is laid out.
#pragma once

#include <AradTcam/Database.h>
#include <AradTcam/Record.h>

namespace Hardware::Mirl::AradTcam {

// Where one qualifier sits in a database's key: bits qualMsb to qualLsb of it take bits keyMsb to keyLsb.
class KIV_EXPORT QualifierInfo : public Record<QualifierInfo> {
 public:
  QualifierInfo() = default;
  QualifierInfo(bool second, U8 keyMsb, U8 keyLsb, U8 lostBits, U8 qualMsb, U8 qualLsb)
      : second_(second), keyMsb_(keyMsb), keyLsb_(keyLsb), lostBits_(lostBits), qualMsb_(qualMsb), qualLsb_(qualLsb) {}
  QualifierInfo(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  QualifierInfo(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  bool second() const { return second_; }
  U8 keyMsb() const { return keyMsb_; }
  U8 keyLsb() const { return keyLsb_; }
  U8 lostBits() const { return lostBits_; }
  U8 qualMsb() const { return qualMsb_; }
  U8 qualLsb() const { return qualLsb_; }

 private:
  friend Model::Schema<QualifierInfo>;

  bool second_ = false;
  U8 keyMsb_ = 0;
  U8 keyLsb_ = 0;
  U8 lostBits_ = 0;
  U8 qualMsb_ = 0;
  U8 qualLsb_ = 0;
};

// Where one action sits in a database's result.
class KIV_EXPORT ActionInfo : public Record<ActionInfo> {
 public:
  ActionInfo() = default;
  ActionInfo(U8 actionMsb, U8 actionLsb, bool sdkAction, bool isFem)
      : actionMsb_(actionMsb), actionLsb_(actionLsb), sdkAction_(sdkAction), isFem_(isFem) {}
  ActionInfo(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  ActionInfo(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  U8 actionMsb() const { return actionMsb_; }
  U8 actionLsb() const { return actionLsb_; }
  bool sdkAction() const { return sdkAction_; }
  bool isFem() const { return isFem_; }

 private:
  friend Model::Schema<ActionInfo>;

  U8 actionMsb_ = 0;
  U8 actionLsb_ = 0;
  bool sdkAction_ = false;
  bool isFem_ = false;
};

// In which program, cycle and key ('A' to 'D') a database's lookup key is built.
class KIV_EXPORT DbKeyInfo : public Record<DbKeyInfo> {
 public:
  static constexpr U8 maxProgramId = 31;
  static constexpr U8 maxCycle = 1;
  static constexpr char maxKey = 'D';

  DbKeyInfo() = default;
  DbKeyInfo(Database db, U8 programId, U8 cycle, char key) : db_(db), programId_(programId), cycle_(cycle), key_(key) {}
  DbKeyInfo(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  DbKeyInfo(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  Database db() const { return db_; }
  U8 programId() const { return programId_; }
  U8 cycle() const { return cycle_; }
  char key() const { return key_; }

 private:
  friend Model::Schema<DbKeyInfo>;

  Database db_ = dbNone;
  U8 programId_ = 0;
  U8 cycle_ = 0;
  char key_ = 'A';
};

// A database's profile; `null` for none.
class KIV_EXPORT DbProfileIndex : public Record<DbProfileIndex> {
 public:
  static constexpr U8 min = 0;
  static constexpr U8 null = 48;

  DbProfileIndex() = default;
  DbProfileIndex(U8 value) : value_(value) {}
  DbProfileIndex(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  DbProfileIndex(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  U8 value() const { return value_; }

 private:
  friend Model::Schema<DbProfileIndex>;

  U8 value_ = 0;
};

// The field-extraction unit that serves an action; `invalid` for none.
class KIV_EXPORT FemInfo : public Record<FemInfo> {
 public:
  static constexpr U8 min = 0;
  static constexpr U8 max = 15;
  static constexpr U8 invalid = 16;

  FemInfo() = default;
  FemInfo(U8 femId) : femId_(femId) {}
  FemInfo(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  FemInfo(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  U8 femId() const { return femId_; }

 private:
  friend Model::Schema<FemInfo>;

  U8 femId_ = invalid;
};

}  // namespace Hardware::Mirl::AradTcam
