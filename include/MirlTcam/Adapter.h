// What the attribute-log adapters of all replicated types share. A Link makes and drives them; only code that is
// itself a log has to know them.
//
// T::KivNboAttrLogSa adds members that are named after T's attributes:
//
//   onA(), onC(key)                 the senders: write the present state as one message, or mark it as owed
//   kivHandleCSerializeSing(...)    the same for a member that is handed in
//   kivHandleCSerializeColl()       sends what is owed of a collection; false if a later pass must come back
//   cNboAttrLogAdapterIs(...)       finds or makes a child's adapter on this output, and announces the child
//   cNboAttrLogAdapterDel(child)    remounts the child's adapter and returns it; null if it has none
//   cNboAttrLogAdapter(child)       always null
//
// and its FlowOut the marks: a bit for each attribute, and for each collection the keys that are owed.
#pragma once

#include <MirlTcam/Proxy.h>
#include <MirlTcam/Replicated.h>

#include <Kiv/NboAttrLog/StreamAdapter.h>

#include <memory>
#include <vector>

namespace Hardware::Mirl::Model {

// Bit n belongs to the n-th attribute that travels, counted from 1. For a scalar it says that the value is owed;
// for a collection, that the whole of it has been sent.
class DirtyBits {
 public:
  explicit DirtyBits(U32& word) : word_(word) {}

  U32 value() const { return word_; }
  bool has(U32 bit) const { return (word_ & bit) != 0; }
  void set(U32 bit, bool on) { word_ = on ? word_ | bit : word_ & ~bit; }

 private:
  U32& word_;
};

class KIV_EXPORT Flow : public Kiv::NboAttrLog::FlowOut {
 public:
  bool hasDirtyAttributes() const override;

  DirtyBits dirtyBits() { return DirtyBits(word_); }
  // Of the collection that is the `index`-th attribute that travels, counted from 0.
  Kiv::BaseCollection& dirtyKeys(std::size_t index) const { return *dirtyKeys_[index]; }

 protected:
  // Owes every attribute from `start` on.
  Flow(LogTable const&, Kiv::Ptr<Kiv::StreamAdapter> const&, Kiv::AttributeId start);

  U32 word_ = 0;

 private:
  LogTable const& table_;
  std::vector<std::unique_ptr<Kiv::BaseCollection>> dirtyKeys_;
};

template <class T>
class KIV_EXPORT FlowOf : public Flow {
 public:
  FlowOf(Kiv::Ptr<Kiv::NboAttrLog::Out> const&, Kiv::Ptr<Kiv::StreamAdapter> const& adapter, Kiv::ConnectDesc const&,
         bool, Kiv::AttributeId start)
      : Flow(logTableOf<T>(), adapter, start) {}
};

class KIV_EXPORT Adapter : public Kiv::StreamAdapter {
 public:
  LogTable const& logTable() const { return table_; }

  // Anything but an entity of the adapter's type detaches.
  void notifierIs(Kiv::Ptr<Kiv::PtrInterface const> const&) override;
  void hasNotificationActiveIs(bool) override;
  // Reviving switches the watcher on again, but not the adapter.
  void kivDoZombieReactors(bool zombie) override;
  // Also remounts the adapters of the children.
  void doRemountSelf(Kiv::Ptr<Kiv::NboAttrLog::Out> const&) override;

  void doSerializeOrphan() override;
  void serializeArguments(Kiv::Ptr<Kiv::NboAttrLog::Out> const&) const override;
  void doNotification(Kiv::AttributeId, void* key) override;
  void kivInstantiateSerialize() override;
  Kiv::Ptr<Kiv::NboAttrLog::FlowOut> flowOutIs(Kiv::Ptr<Kiv::NboAttrLog::Out> const&, Kiv::ConnectDesc const&, bool,
                                               Kiv::AttributeId start) override;
  void freeResyncState(Kiv::Ptr<Kiv::NboAttrLog::FlowOut> const&) override;
  Kiv::AttributeId handleAttrFlowOut(Kiv::AttributeId start) override;

  void handleAttrDeserialization(Kiv::AttributeId, DeserializationOptions, U32 size,
                                 Kiv::Ptr<Kiv::NboAttrLog::In> const&) override;
  // A begin marker marks every member of the collection, and an end marker removes those still marked.
  void handleAttrTransaction(Kiv::AttributeId, AttrTransactionType, U32) override;
  void syncModeIs(SyncMode) override;

 protected:
  Adapter(LogTable const& table, Kiv_BitSet flags, U32 aux, Kiv::Ptr<Kiv::NboAttrLog::Out> const& out,
          Kiv::PtrInterface* owner)
      : StreamAdapter(flags, aux, out, owner), table_(table) {}

  // A member of each type's adapter. An adapter that is made while applying marks or sweeps its collections at once,
  // which calls its senders, and so has to wait until they exist.
  struct Completion {
    explicit Completion(Adapter& adapter) { adapter.syncCollections(); }
  };

  void start(Kiv::Ptr<Watcher>, Kiv::Ptr<Kiv::PtrInterface const> const& entity);
  Watcher& watcher() const { return *watcher_; }

 private:
  void syncCollections();

  LogTable const& table_;
  Kiv::Ptr<Watcher> watcher_;
};

// The base of T::KivNboAttrLogSa.
template <class T>
class KIV_EXPORT AdapterOf : public Adapter {
 public:
  // Stands in the entity's watcher list and passes each change to the adapter's sender.
  class KIV_EXPORT KivNboAttrLogSaAdapter_ final : public Proxy<T, Adapter> {
   public:
    static Kiv::Ptr<KivNboAttrLogSaAdapter_> KivNboAttrLogSaAdapter_Is(Kiv::Ptr<T> const& entity,
                                                                       Kiv::Ptr<AdapterOf> const& adapter) {
      return new KivNboAttrLogSaAdapter_(entity, adapter);
    }
    KivNboAttrLogSaAdapter_(Kiv::Ptr<T> const& entity, Kiv::Ptr<AdapterOf> const& adapter)
        : Proxy<T, Adapter>(entity, adapter) {}

    auto kivReactorAdapter() const { return Kiv::Ptr(static_cast<typename T::KivNboAttrLogSa*>(this->owner())); }

   private:
    void onChange(Kiv::AttributeId id, void const* key) override {
      if (Adapter* const adapter = this->owner()) adapter->doNotification(id, const_cast<void*>(key));
    }
  };

  AdapterOf(Kiv_BitSet flags, Kiv::Ptr<T> const& entity, U32 aux, Kiv::Ptr<Kiv::NboAttrLog::Out> const& out,
            Kiv::PtrInterface* owner)
      : Adapter(logTableOf<T>(), flags, aux, out, owner) {
    Pin const pin(*this);
    start(KivNboAttrLogSaAdapter_::KivNboAttrLogSaAdapter_Is(entity, this), entity);
  }
  ~AdapterOf() override { static_cast<KivNboAttrLogSaAdapter_&>(watcher()).disown(); }

  Kiv::Ptr<T> notifier() const { return static_cast<T*>(rawNotifier()); }
  auto flowOut() const {
    return Kiv::Ptr(static_cast<typename T::KivNboAttrLogSa::FlowOut*>(Adapter::flowOut().get()));
  }
};

}  // namespace Hardware::Mirl::Model
