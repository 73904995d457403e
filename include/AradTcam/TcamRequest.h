/*
 * Describes what a requester asks of the TCAM owner. TcamReqKey says which chip and database the
 * request is for; TcamRequest adds an id and, for each of three pools, the banks in use and the
 * number wanted. The key is also the map key in TcamRequestDir, and the TcamGrant that answers
 * carries the same key and id. Both types are values without setters, so a changed request is a
 * new object.
 */
#pragma once

#include <AradTcam/AradBankMap.h>
#include <AradTcam/Database.h>

#include <Chip/Types.h>

namespace Hardware::Mirl::AradTcam {

// Identifies one requester's database on one chip.
class KIV_EXPORT TcamReqKey : public Record<TcamReqKey> {
 public:
  TcamReqKey() = default;
  TcamReqKey(FapId fapId, Database db) : fapId_(fapId), db_(db) {}
  TcamReqKey(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  TcamReqKey(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  FapId fapId() const { return fapId_; }
  Database db() const { return db_; }

  // Gives the order only. Equality comes from Record, because a three-way comparison declared
  // without = default in the class supplies no operator==.
  std::strong_ordering operator<=>(TcamReqKey const&) const;
  // MurmurHash3 (x86, 32 bits, seed 0) of the six bytes of the fields, each low byte first.
  U32 hash() const;

 private:
  friend Model::Schema<TcamReqKey>;

  FapId fapId_;
  Database db_ = dbNone;
};

// Tells the TCAM owner which banks a requester holds and how many it wants.
class KIV_EXPORT TcamRequest : public Record<TcamRequest> {
 public:
  TcamRequest() = default;
  TcamRequest(TcamReqKey const& tcamReqKey, U32 requestId, AradBankMap inUse, U32 numBanks,
              Kbp::TcamBankMap kbpTcamInUse, U32 numKbpTcamBanks, Kbp::LsnBankMap kbpLsnInUse, U32 numKbpLsnBanks,
              VaqTcam::TcamKeyVersion tcamKeyVersion)
      : tcamReqKey_(tcamReqKey),
        requestId_(requestId),
        inUse_(inUse),
        numBanks_(numBanks),
        kbpTcamInUse_(kbpTcamInUse),
        numKbpTcamBanks_(numKbpTcamBanks),
        kbpLsnInUse_(kbpLsnInUse),
        numKbpLsnBanks_(numKbpLsnBanks),
        tcamKeyVersion_(tcamKeyVersion) {}
  TcamRequest(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  TcamRequest(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  TcamReqKey tcamReqKey() const { return tcamReqKey_; }
  // Tells apart successive requests under one key: once request 2 is sent, a grant that carries id
  // 1 answers the earlier one.
  U32 requestId() const { return requestId_; }
  AradBankMap inUse() const { return inUse_; }
  // The constructor stores this as given and does not compare it with the banks in inUse.
  U32 numBanks() const { return numBanks_; }
  Kbp::TcamBankMap kbpTcamInUse() const { return kbpTcamInUse_; }
  U32 numKbpTcamBanks() const { return numKbpTcamBanks_; }
  Kbp::LsnBankMap kbpLsnInUse() const { return kbpLsnInUse_; }
  U32 numKbpLsnBanks() const { return numKbpLsnBanks_; }
  VaqTcam::TcamKeyVersion tcamKeyVersion() const { return tcamKeyVersion_; }

  // A one-line summary for people.
  Kiv::String8 str() const;

 private:
  friend Model::Schema<TcamRequest>;

  TcamReqKey tcamReqKey_;
  U32 requestId_ = 0;
  AradBankMap inUse_;
  U32 numBanks_ = 0;
  Kbp::TcamBankMap kbpTcamInUse_;
  U32 numKbpTcamBanks_ = 0;
  Kbp::LsnBankMap kbpLsnInUse_;
  U32 numKbpLsnBanks_ = 0;
  VaqTcam::TcamKeyVersion tcamKeyVersion_;
};

}  // namespace Hardware::Mirl::AradTcam
