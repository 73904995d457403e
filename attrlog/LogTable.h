// What the replication engine knows of a type. The engine is plain code; everything that needs a C++ type is behind
// a function pointer here, filled in from the type's attribute table in LogTables.cpp.
//
// A `key` points to a key of the collection. A `member` points to a value of a value collection, or to the
// PtrInterface of a child or counted object; null stands for a member that is gone.
#pragma once

#include <MirlTcam/Adapter.h>

#include <span>

#include "schema/Rows.h"

namespace Hardware::Mirl::Model {

using Kiv::AttributeId;
using Kiv::Ptr;
using Kiv::NboAttrLog::In;
using Kiv::NboAttrLog::Out;

struct Incoming;

struct LoggedAttribute : Row {
  std::size_t index = 0;  // among the attributes that travel
  Kiv::KivAttr const* const* handle = nullptr;

  // Calls the adapter's sender.
  void (*notify)(Adapter&, void const* key) = nullptr;
  // Reads a message, then applies or answers it.
  void (*receive)(Incoming&) = nullptr;

  // A scalar has one of these two; the second makes it a string that travels in pieces.
  void (*writeValue)(Ptr<Out> const&, Kiv::Entity const&) = nullptr;
  Kiv::String8 (*text)(Kiv::Entity const&) = nullptr;

  // A collection has the rest.
  Kiv::BaseCollection const& (*members)(Kiv::Entity const&) = nullptr;
  void const* (*memberOf)(Kiv::MapNode const&) = nullptr;
  void (*writeMember)(Ptr<Out> const&, void const* key, void const* member) = nullptr;
  void (*remove)(Kiv::Entity&, void const* key) = nullptr;
  std::unique_ptr<Kiv::BaseCollection> (*newDirtyKeys)() = nullptr;
  void (*keyOwedIs)(Flow&, void const* key, bool owed) = nullptr;
  Ptr<Kiv::MapNode> (*copyKey)(void const* key) = nullptr;
  // Only if the members are entities.
  LogTable const& (*childTable)() = nullptr;
  Kiv::String8 (*childName)(void const* key) = nullptr;

  constexpr U32 bit() const { return 2U << index; }
  constexpr bool holdsObjects() const { return isCollection(*this) && kind != Kind::valueCollection; }
};

struct LogTable {
  TypeInfo type;
  std::span<LoggedAttribute const> attributes;  // by ascending id
  // The collection of children or counted objects that makes the type a directory, or null. It is found once, when
  // the table is made, since every new adapter asks.
  LoggedAttribute const* directory;
  bool hasChildren;  // the directory's members are entities, which travel with it
  Ptr<Adapter> (*newAdapter)(Watcher::Kiv_BitSet, Kiv::Entity&, U32 aux, Ptr<Out> const&, Kiv::PtrInterface* owner);
  Ptr<Flow> (*newFlow)(Ptr<Out> const&, Adapter&, Kiv::ConnectDesc const&, bool, AttributeId start);
  // The constructor arguments after the name.
  void (*writeParameters)(Ptr<Out> const&, Kiv::Entity const&);

  // A collection is also found under its negated id.
  LoggedAttribute const* find(AttributeId id) const {
    for (LoggedAttribute const& attribute : attributes) {
      if (id == attribute.id || (id == -attribute.id && isCollection(attribute))) return &attribute;
    }
    return nullptr;
  }

  // Null unless `adapter` is of this type's own class.
  Ptr<Adapter> own(Ptr<Kiv::StreamAdapter> const& adapter) const {
    auto* const typed = dynamic_cast<Adapter*>(adapter.get());
    return typed && &typed->logTable() == this ? typed : nullptr;
  }
};

using NodeIterator = Kiv::MapIterator<Kiv::MapNode>;

inline NodeIterator walk(Kiv::BaseCollection const& map) { return {map, map.firstNode()}; }

inline Kiv::PtrInterface& objectAt(void const* member) {
  return *const_cast<Kiv::PtrInterface*>(static_cast<Kiv::PtrInterface const*>(member));
}

inline Kiv::Entity& childAt(void const* member) { return static_cast<Kiv::Entity&>(objectAt(member)); }

inline Ptr<Flow> flowOf(Adapter const& adapter) { return static_cast<Flow*>(adapter.flowOut().get()); }

}  // namespace Hardware::Mirl::Model
