// The state of an entity's traffic that is under way, in each direction.
#pragma once

#include <Kiv/Collection.h>
#include <Kiv/ListRaw.h>
#include <Kiv/NboAttrLog/StringPieces.h>

#include <optional>
#include <set>

namespace Kiv {

class Entity;
class StreamAdapter;

// The two ends of a flow, for logs that route by path. A Link leaves both empty.
using EntityUriPath = String8;
struct ConnectDesc {
  EntityUriPath local;
  EntityUriPath remote;
};

namespace NboAttrLog {

// What an adapter still owes its output: marks, never values. An entity type adds the marks for its attributes.
class KIV_EXPORT FlowOut : public PtrInterface, public ListLink<FlowOut> {
 public:
  // As a start: every attribute counts as sent.
  static constexpr AttributeId nothingOwed = 0x7fffffff;

  enum DataBit : U8 {
    flowSkipWholeSend = 0x04,  // collections that were never sent are closed without their members
    flowStopPass = 0x10,       // the running pass must stop where it is
  };

  ~FlowOut() override;

  StreamAdapter& streamAdapter() const { return *adapter_; }
  virtual bool hasDirtyAttributes() const { return !pendingAborts_.empty() || valueIter_ || outstandingKeys_ != 0; }

  // Where the next pass starts.
  AttributeId attrId() const { return attrId_; }
  void attrIdIs(AttributeId id) { attrId_ = id; }

  U8 kivDataBits() const { return dataBits_; }
  void kivDataBitsIs(U8 bits) { dataBits_ = bits; }
  bool hasDataBit(DataBit bit) const { return (dataBits_ & bit) != 0; }

  // The key at which an interrupted send of a whole collection goes on. It is handed out, and thereby removed,
  // only under the id that it was stored with.
  MapNode const* bookmark() const { return bookmark_.get(); }
  void bookmarkIs(AttributeId, Ptr<MapNode> key);
  Ptr<MapNode> bookmarkDeq(AttributeId);

  // The same for the position in a string whose pieces are parked.
  bool hasValueIter(AttributeId id) const { return valueIter_ && valueIterId_ == id; }
  void valueIterIs(AttributeId, String8::IteratorConst);
  std::optional<String8::IteratorConst> valueIterDeq(AttributeId);

  // How many values were begun outside a pass. Taking the parked position resets it.
  U32 outstandingKeys() const { return outstandingKeys_; }
  void outstandingKeysIs(U32 count) { outstandingKeys_ = count; }

  // The attributes whose partial send the peer must be told to forget.
  std::set<AttributeId> const& pendingAbort() const { return pendingAborts_; }
  void pendingAbortIs(AttributeId id) { pendingAborts_.insert(id); }
  void pendingAbortDel(AttributeId id) { pendingAborts_.erase(id); }

 protected:
  FlowOut(Ptr<StreamAdapter> adapter, AttributeId start);

 private:
  friend class Demuxer;

  Ptr<StreamAdapter> adapter_;           // a cycle, which the demultiplexer breaks when it ends the flow
  Entity const* publication_ = nullptr;  // whose first full state this flow is part of, if any
  AttributeId attrId_;
  U8 dataBits_ = 0;
  AttributeId bookmarkId_ = 0;
  Ptr<MapNode> bookmark_;
  AttributeId valueIterId_ = 0;
  std::optional<String8::IteratorConst> valueIter_;
  U32 outstandingKeys_ = 0;
  std::set<AttributeId> pendingAborts_;
};

// The attribute of an entity that is arriving in more than one message.
class KIV_EXPORT FlowIn : public PtrInterface {
 public:
  AttributeId aid() const { return aid_; }
  void aidIs(AttributeId id) { aid_ = id; }

  // Set once the end marker of the attribute has come.
  bool handlingTransaction() const { return handlingTransaction_; }
  void handlingTransactionIs(bool handling) { handlingTransaction_ = handling; }

  // Null unless the attribute is a string.
  String8::Iterator* iter() { return iter_ ? &*iter_ : nullptr; }
  void iterIs(std::optional<String8::Iterator> iter) { iter_ = std::move(iter); }

 private:
  AttributeId aid_ = 0;
  bool handlingTransaction_ = false;
  std::optional<String8::Iterator> iter_;
};

}  // namespace NboAttrLog
}  // namespace Kiv
