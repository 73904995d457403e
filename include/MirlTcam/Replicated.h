#pragma once

#include <MirlTcam/Entity.h>

namespace Hardware::Mirl::Model {

// How a type's attributes travel on the attribute log. Private to the library.
struct LogTable;

template <class T>
KIV_EXPORT LogTable const& logTableOf();

// An entity that can have attribute-log adapters. They hear of a change before any other watcher, the newest first.
class KIV_EXPORT ReplicatedEntity : public Entity {
 public:
  using Entity::kivNboAttrLogSa;

  bool kivHasAttrLogInterface() const override { return true; }
  std::vector<Kiv::Ptr<Kiv::Entity>> replicatedChildren() const override;
  // The search ends at the first adapter on another output if `out` has no demultiplexer. For a null `out` it finds
  // an adapter that has a unified id on a multiplexed log, or no output.
  Kiv::Ptr<Kiv::StreamAdapter> kivNboAttrLogSa(Kiv::Ptr<Kiv::NboAttrLog::Out const> const& out) override;
  Kiv::Ptr<Kiv::StreamAdapter> kivNboAttrLogSaForMsgChannel(Kiv::Ptr<Kiv::StreamAdapter> const&) const override;
  // An adapter of a foreign class is replaced. A null `out` raises a RangeException.
  Kiv::ValidPtr<Kiv::StreamAdapter> kivNboAttrLogSaIs(Watcher::Kiv_BitSet flags, U32 aux,
                                                      Kiv::Ptr<Kiv::NboAttrLog::Out> const& out,
                                                      Kiv::PtrInterface* owner) override;
  Kiv::Ptr<Kiv::StreamAdapter> kivNboAttrLogSaDel(Kiv::Ptr<Kiv::NboAttrLog::Out const> const&) override;

  virtual LogTable const& logTable() const = 0;

 protected:
  using Entity::Entity;

 private:
  bool callsFirst(Watcher const&) const override;
};

template <class T>
class KIV_EXPORT Replicated : public ReplicatedEntity {
 public:
  LogTable const& logTable() const final { return logTableOf<T>(); }

 protected:
  using ReplicatedEntity::ReplicatedEntity;
};

}  // namespace Hardware::Mirl::Model
