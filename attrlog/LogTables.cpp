// Derives a type's LogTable from its attribute table: the few things that the engine cannot do without the types.
#include <algorithm>
#include <tuple>

#include "attrlog/Children.h"
#include "attrlog/Receive.h"
#include "attrlog/Typed.h"
#include "entities/Mutators.h"
#include "schema/Entities.h"
#include "schema/Handles.h"
#include "schema/Udf.h"
#include "vocabulary/Bounds.h"
#include "vocabulary/Wire.h"

namespace Hardware::Mirl::Model {
namespace {

// One insertion is made for each row that ParametersOf<T> visits, so a type without parameters
// writes nothing and leaves both arguments unused.
template <class T>
void writeParameters([[maybe_unused]] Ptr<Out> const& out, [[maybe_unused]] T const& object) {
  ParametersOf<T>::each([&]<auto const & row> { out << get<row>(object); });
}

// An enumeration is read as a plain number through nextGuarded(), which lets a number without an
// enumerator pass, so a V from here may match no case of a switch. Other types are read straight
// from the stream.
template <class V>
V readGuarded(Incoming const& message) {
  if constexpr (std::is_enum_v<V>) {
    return V{message.nextGuarded(enumeration<V>)};
  } else {
    return readValue<V>(message.in);
  }
}

// The row is a template argument, so these functions need no captured state and their addresses
// fit the plain function pointers of LoggedAttribute.
template <auto const& row>
struct LoggedScalar {
  using Owner = OwnerOf<row>;
  using Value = ValueOf<row>;
  static constexpr bool isText = std::is_same_v<Value, Kiv::String8>;

  // A scalar has no key, so the second argument is ignored. The cast is unchecked: the adapter
  // must be of Owner's own class.
  static void notify(Adapter& adapter, void const*) {
    (static_cast<typename Owner::KivNboAttrLogSa&>(adapter).*row.sender)();
  }

  static void receive(Incoming& message) {
    auto& owner = static_cast<Owner&>(message.entity);
    if constexpr (isText) {
      // takePiece() yields a value only when the last piece of an applied message has come. Until
      // then the attribute keeps its old text.
      if (std::optional<Kiv::String8> const text = message.takePiece()) assign<row>(owner, *text);
    } else {
      // The value is read before the choice between storing and answering, so the stream ends up
      // past it either way.
      auto const value = readGuarded<Value>(message);
      if constexpr (std::is_base_of_v<Record<Value>, Value>) checkBounds(value);
      message.isApplied ? assign<row>(owner, value) : message.answer();
    }
  }

  static Value read(Kiv::Entity const& entity) { return get<row>(static_cast<Owner const&>(entity)); }

  // Sets either `text` or `writeValue` and leaves the other null.
  static constexpr void describe(LoggedAttribute& attribute) {
    if constexpr (isText) {
      attribute.text = read;
    } else {
      attribute.writeValue = [](Ptr<Out> const& out, Kiv::Entity const& entity) { out << read(entity); };
    }
  }
};

template <auto const& row>
struct LoggedCollection {
  using Owner = OwnerOf<row>;
  using Key = KeyOf<row>;
  using Value = ValueOf<row>;
  static constexpr bool holdsObjects = MapOf<row>::holdsObjects;
  static constexpr bool hasKeyField = RowType<row>::hasKeyField;

  static Key const& keyAt(void const* key) { return *static_cast<Key const*>(key); }

  static void notify(Adapter& adapter, void const* key) {
    (static_cast<typename Owner::KivNboAttrLogSa&>(adapter).*row.sender)(keyAt(key));
  }

  // A member that holds its own key is not preceded by it.
  static void write(Ptr<Out> const& out, void const* key, void const* member) {
    // A removal carries the key alone; sendMember() sends it under the negated id.
    if (!member) {
      out << keyAt(key);
    } else if constexpr (holdsObjects) {
      auto const& object = static_cast<Value const&>(objectAt(member));
      if constexpr (!hasKeyField) out << object.name();
      writeParameters(out, object);
    } else {
      if constexpr (!hasKeyField) out << keyAt(key);
      out << *static_cast<Value const*>(member);
    }
  }

  static void receive(Incoming& message) {
    auto& owner = static_cast<Owner&>(message.entity);
    if (message.isRemoval) {
      auto const key = readValue<Key>(message.in);
      if (!message.isApplied) return message.answer(&key);
      if constexpr (row.kind == Kind::childCollection) checkUncrossed(message.adapter, *message.attribute, &key);
      remove<row>(owner, key);
    } else if constexpr (holdsObjects) {
      receiveObject(message, owner, FurtherParametersOf<row>());
    } else if constexpr (hasKeyField) {
      auto const value = readValue<Value>(message.in);
      receiveValue(message, owner, value.*row.key.field, value);
    } else {
      // The key has a statement of its own because the order in which function arguments are
      // evaluated is unspecified, and the key comes before the value in the message.
      auto const key = readValue<Key>(message.in);
      receiveValue(message, owner, key, readValue<Value>(message.in));
    }
  }

  static void receiveValue(Incoming const& message, Owner& owner, Key const& key, Value const& value) {
    if (!message.isApplied) return message.answer(&key);
    put<row>(owner, key, value);
    // A watcher may have removed it again.
    if (auto const* const entry = (owner.*row.map).find(key)) entry->kivMarkedForDeletionIs(false);
  }

  template <auto const&... parameters>
  static void receiveObject(Incoming const& message, Owner& owner, Rows<parameters...>) {
    // Braces, so that the reads are made in order.
    std::tuple<Key, ValueOf<parameters>...> const arguments{readGuarded<Key>(message),
                                                            readGuarded<ValueOf<parameters>>(message)...};
    // The callback refers to the tuple by reference, which holds because addObject() calls it
    // before returning. It is called a second time if the name turns out to be in use, so it must
    // leave the arguments as they are.
    message.addObject(&std::get<0>(arguments), [&] {
      return std::apply([&](auto const&... values) { return findOrCreate<row>(owner, values...); }, arguments);
    });
  }

  static constexpr void describe(LoggedAttribute& attribute) {
    attribute.members = [](Kiv::Entity const& entity) -> Kiv::BaseCollection const& {
      return static_cast<Owner const&>(entity).*row.map;
    };
    attribute.memberOf = [](Kiv::MapNode const& node) {
      return untyped<row>(static_cast<typename MapOf<row>::Entry const&>(node).value());
    };
    attribute.writeMember = write;
    attribute.remove = [](Kiv::Entity& entity, void const* key) {
      remove<row>(static_cast<Owner&>(entity), keyAt(key));
    };
    attribute.newDirtyKeys = []() -> std::unique_ptr<Kiv::BaseCollection> {
      return std::make_unique<DirtyMapOf<row>>();
    };
    attribute.keyOwedIs = [](Flow& flow, void const* key, bool owed) {
      // A key that is no longer owed has no entry at all, rather than one marked false. The cast
      // to void gives both branches of the conditional the same type, as erase() returns the entry
      // it removed.
      owed ? markKey<row>(flow, keyAt(key), true) : void(dirtyKeysOf<row>(flow).erase(keyAt(key)));
    };
    attribute.copyKey = [](void const* key) -> Ptr<Kiv::MapNode> {
      return new Kiv::MapEntry<Key, bool>(keyAt(key), true);
    };
    if constexpr (row.kind == Kind::childCollection) {
      // The address of the function is stored, not its result, so a table can be made without the
      // child's table being made first.
      attribute.childTable = logTableOf<Value>;
      // As the directory names a child that it makes.
      attribute.childName = [](void const* key) -> Kiv::String8 {
        if constexpr (hasKeyField) {
          return valueToStrep(keyAt(key));
        } else {
          return keyAt(key);
        }
      };
    }
  }
};

template <auto const& row>
constexpr LoggedAttribute described = [] {
  // bit() is 2U << index, so index 0 gives 2 and index 30 gives the top bit of a 32-bit word;
  // index 31 would shift the bit out and give 0.
  static_assert(logIndex<row> < 31, "the dirty bits are one word");
  using Typed = std::conditional_t<isCollection(row), LoggedCollection<row>, LoggedScalar<row>>;
  LoggedAttribute attribute{static_cast<Row const&>(row), logIndex<row>, &handle<row>, Typed::notify, Typed::receive};
  Typed::describe(attribute);
  return attribute;
}();

}  // namespace

template <class T>
LogTable const& logTableOf() {
  using Own = typename T::KivNboAttrLogSa;
  // Static storage lets the table's span and directory pointer refer to this array for as long as
  // the program runs. The rows must stand in logIndex order, since logged() picks an attribute by
  // that index.
  static constexpr auto attributes = ChangeablesOf<T>::apply(
      []<auto const&... rows> { return std::array<LoggedAttribute, sizeof...(rows)>{described<rows>...}; });
  static constexpr auto directory = std::ranges::find_if(attributes, &LoggedAttribute::holdsObjects);
  static constexpr bool isDirectory = directory != attributes.end();
  static constexpr LogTable table{
      Schema<T>::type,
      attributes,
      isDirectory ? &*directory : nullptr,
      isDirectory && directory->kind == Kind::childCollection,
      [](Watcher::Kiv_BitSet flags, Kiv::Entity& entity, U32 aux, Ptr<Out> const& out, Kiv::PtrInterface* owner)
          -> Ptr<Adapter> { return new Own(flags, &static_cast<T&>(entity), aux, out, owner); },
      [](Ptr<Out> const& out, Adapter& adapter, Kiv::ConnectDesc const& description, bool flag,
         AttributeId start) -> Ptr<Flow> { return new typename Own::FlowOut(out, &adapter, description, flag, start); },
      [](Ptr<Out> const& out, Kiv::Entity const& entity) { writeParameters(out, static_cast<T const&>(entity)); },
  };
  return table;
}

// The template's body is in this file, not in a header, so other files link against these
// instantiations; a further logged type needs a line here.
template LogTable const& logTableOf<TcamDbInfo>();
template LogTable const& logTableOf<TcamDbStatusDir>();
template LogTable const& logTableOf<TcamQualifierConfig>();
template LogTable const& logTableOf<TcamQualifierStatus>();
template LogTable const& logTableOf<TcamQualifierStatusDir>();
template LogTable const& logTableOf<TcamRequestDir>();
template LogTable const& logTableOf<GrantStatus>();
template LogTable const& logTableOf<PmfInstruction>();
template LogTable const& logTableOf<PmfInstructionConfig>();
template LogTable const& logTableOf<UdfConfigDir>();

}  // namespace Hardware::Mirl::Model
