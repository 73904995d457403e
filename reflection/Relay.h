// The reflection object of an entity, which passes the entity's changes on to its generic watchers.
#pragma once

#include <MirlTcam/Proxy.h>

#include <vector>

#include "reflection/Instance.h"

namespace Hardware::Mirl::Model {

class Relay : public InstanceReflection<Kiv::GenericIfEntity> {
 public:
  // These three carry the adapter along.
  void notifierIs(Kiv::Ptr<Kiv::PtrInterface const> const&) final;
  void hasNotificationActiveIs(bool) final;
  void kivDoZombieReactors(bool zombie) final;

  // Makes one report at most for each attribute. If a watcher throws, the others are still made.
  void handleNotification(Kiv::ActivityConfig*) final;

  // As Watcher::onChange().
  void onChange(Kiv::AttributeId, void const* key);

 protected:
  Relay(Kiv::KivType const& type, bool isConst) : InstanceReflection(type, nullptr, isConst) {}

  Kiv::Ptr<Model::Watcher> adapter_;

 private:
  // The reports of one collection that are being held back.
  struct Held {
    U8 count = 0;
    Index key;  // if there is exactly one
  };

  Held& heldOf(Attribute const&);
  void reportScalar(Attribute const&);
  void reportMember(Attribute const&, Index const& key);
  void replay(Attribute const&, bool asWhole);

  std::vector<Held> held_;  // by the attribute's place in the table; empty until a member changes
};

template <class T>
class EntityReflection final : public Relay {
 public:
  EntityReflection(Kiv::KivType const& type, Kiv::PtrInterface* entity, bool isConst) : Relay(type, isConst) {
    Pin const pin(*this);
    adapter_ = new Adapter(this);
    notifierIs(entity);
  }

  ~EntityReflection() override { static_cast<Adapter&>(*adapter_).disown(); }

 private:
  class Adapter final : public Proxy<T, Relay> {
   public:
    explicit Adapter(Relay* relay) : Proxy<T, Relay>(nullptr, relay) {}

   private:
    void onChange(Kiv::AttributeId id, void const* key) override {
      if (Relay* const relay = this->owner()) relay->onChange(id, key);
    }
  };
};

}  // namespace Hardware::Mirl::Model
