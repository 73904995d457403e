// Where a process that mounts entities by name keeps track of how far each has arrived. Adapters update these if
// they are given any; a Link has no need of them.
#pragma once

#include <Kiv/Entity.h>
#include <Kiv/NboAttrLog/Message.h>

#include <map>

namespace Kiv {

namespace MsgChannel {

enum Mode : U32 { idle = 0, receiving = 1, synced = 3 };

struct Constrainer {
  class KIV_EXPORT KivEntry : public PtrInterface {
   public:
    Mode mode() const { return mode_; }
    void modeIs(Mode mode) { mode_ = mode; }

   private:
    Mode mode_ = idle;
  };
};

// Lets the watchers of `parent` learn, for a scope, that the child being made comes from a log, and under which id.
class KIV_EXPORT DeserializingEidAnchor {
 public:
  DeserializingEidAnchor(EntityId, Entity const& parent);
  ~DeserializingEidAnchor();
  DeserializingEidAnchor(DeserializingEidAnchor const&) = delete;
  DeserializingEidAnchor& operator=(DeserializingEidAnchor const&) = delete;

  // The null id unless such a scope is open on this thread.
  static EntityId childOf(Entity const& parent);

 private:
  EntityId id_;
  Entity const& parent_;
  DeserializingEidAnchor const* outer_;
};

}  // namespace MsgChannel

// Holds entities of any type under their names, as their parent.
class KIV_EXPORT Dir : public Entity {
 public:
  class KIV_EXPORT Entry : public MsgChannel::Constrainer::KivEntry {
   public:
    explicit Entry(Ptr<Entity> entity) : entity_(std::move(entity)) {}
    Ptr<Entity> const& entity() const { return entity_; }

   private:
    Ptr<Entity> entity_;
  };

  explicit Dir(Name name) : Entity(std::move(name)) {}
  ~Dir() override;

  // Null if there is none.
  Ptr<Entry> entry(Name const&) const;
  // Raises a NameInUseException if the entity's name is taken.
  Ptr<Entry> entryIs(ValidPtr<Entity> const&);

 private:
  std::map<Name, Ptr<Entry>> entries_;
};

}  // namespace Kiv
