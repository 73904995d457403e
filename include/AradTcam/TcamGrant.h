/*
 * Carries the outcome of a bank request from the TCAM owner back to the requester, as values
 * without setters. A requester matches the answer to its request by tcamReqKey and requestId, then
 * reads errorCode and the bank maps of the three pools. A second record ties a bank of the other
 * TCAM device to its holder. Both take equality and their text and log forms from Record.
 */
#pragma once

#include <AradTcam/Enumerations.h>
#include <AradTcam/TcamRequest.h>

namespace Hardware::Mirl::AradTcam {

// The TCAM owner's answer to the request with the same key and id.
class KIV_EXPORT TcamGrant : public Record<TcamGrant> {
 public:
  TcamGrant() = default;
  TcamGrant(TcamReqKey const& tcamReqKey, U32 requestId, Kiv::String8 owner, TcamAllocationResult errorCode,
            AradBankMap allocation, Kbp::TcamBankMap kbpTcamAllocation, Kbp::LsnBankMap kbpLsnAllocation,
            VaqTcam::TcamKeyVersion tcamKeyVersion)
      : tcamReqKey_(tcamReqKey),
        requestId_(requestId),
        owner_(std::move(owner)),
        errorCode_(errorCode),
        allocation_(allocation),
        kbpTcamAllocation_(kbpTcamAllocation),
        kbpLsnAllocation_(kbpLsnAllocation),
        tcamKeyVersion_(tcamKeyVersion) {}
  // The pointer must not be null, as it is dereferenced at once. The unnamed StreamBogon is not
  // used and just selects this constructor.
  TcamGrant(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  TcamGrant(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  TcamReqKey tcamReqKey() const { return tcamReqKey_; }
  U32 requestId() const { return requestId_; }
  Kiv::String8 owner() const { return owner_; }
  TcamAllocationResult errorCode() const { return errorCode_; }
  AradBankMap allocation() const { return allocation_; }
  Kbp::TcamBankMap kbpTcamAllocation() const { return kbpTcamAllocation_; }
  Kbp::LsnBankMap kbpLsnAllocation() const { return kbpLsnAllocation_; }
  VaqTcam::TcamKeyVersion tcamKeyVersion() const { return tcamKeyVersion_; }

  // Taken from the map on each call, so no separate count has to be kept in step with allocation.
  // TcamRequest::numBanks, by contrast, is a stored number.
  U32 numBanks() const { return allocation_.numBanks(); }
  U32 numKbpTcamBanks() const { return kbpTcamAllocation_.numBanks(); }
  U32 numKbpLsnBanks() const { return kbpLsnAllocation_.numBanks(); }
  // A one-line summary for people.
  Kiv::String8 str() const;

 private:
  friend Model::Schema<TcamGrant>;

  TcamReqKey tcamReqKey_;
  U32 requestId_ = 0;
  Kiv::String8 owner_;
  // A default grant, or a text that leaves this field out, reads as allocSuccess, so the code
  // alone does not show that an owner answered.
  TcamAllocationResult errorCode_ = allocSuccess;
  AradBankMap allocation_;
  Kbp::TcamBankMap kbpTcamAllocation_;
  Kbp::LsnBankMap kbpLsnAllocation_;
  VaqTcam::TcamKeyVersion tcamKeyVersion_;
};

// Which database and request hold one bank of the second TCAM device, and the UDA bank that goes with it.
class KIV_EXPORT KbpTcamUdaInfo : public Record<KbpTcamUdaInfo> {
 public:
  KbpTcamUdaInfo() = default;
  KbpTcamUdaInfo(Database db, U32 requestId, Kbp::TcamBank tcam, Kbp::UdaBank uda)
      : db_(db), requestId_(requestId), tcam_(tcam), uda_(uda) {}
  KbpTcamUdaInfo(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  KbpTcamUdaInfo(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  Database db() const { return db_; }
  U32 requestId() const { return requestId_; }
  Kbp::TcamBank tcam() const { return tcam_; }
  Kbp::UdaBank uda() const { return uda_; }

 private:
  friend Model::Schema<KbpTcamUdaInfo>;

  // A default record names no database; tcam_ and uda_ start at their types' own defaults.
  Database db_ = dbNone;
  U32 requestId_ = 0;
  Kbp::TcamBank tcam_;
  Kbp::UdaBank uda_;
};

}  // namespace Hardware::Mirl::AradTcam
