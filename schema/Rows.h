// The kinds of row that an attribute table is made of.
//
// Schema<T> has a `type`, one constexpr row for each attribute, and `Attributes`, which lists the rows in the order
// of their ids. The mechanisms take a row as a template argument, so each use is compiled with its facts known.
#pragma once

#include <MirlTcam/Schema.h>

#include <Kiv/Entity.h>
#include <Kiv/Enumeration.h>

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Hardware::Mirl::AradTcam {}
namespace Hardware::Mirl::AradTcamDbMgr {}

namespace Hardware::Mirl::Model {

using namespace AradTcam;
using namespace AradTcamDbMgr;

enum class Category { enumeration, record, object, localEntity, replicatedEntity, stateMachine };

inline constexpr std::string_view tcamScope = "Hardware::Mirl::AradTcam";
inline constexpr std::string_view managerScope = "Hardware::Mirl::AradTcamDbMgr";

struct TypeInfo {
  Category category;
  std::string_view name;  // with the enclosing class, if the type is nested
  std::string_view scope = tcamScope;

  constexpr std::string_view shortName() const { return Kiv::unqualified(name); }
  Kiv::String8 fullName() const { return Kiv::String8::join({scope, "::", name}); }
  constexpr bool isNested() const { return name != shortName(); }
  constexpr std::string_view enclosingName() const { return name.substr(0, isNested() ? name.rfind("::") : 0); }
  constexpr bool isValue() const { return category == Category::enumeration || category == Category::record; }
  constexpr bool isEntity() const {
    return category == Category::localEntity || category == Category::replicatedEntity;
  }
};

enum class Kind {
  parameter,         // set by the constructor; every field of a record is one
  constant,          // the same for every instance
  computed,          // worked out on demand, but read like a field
  function,          // called with a list of arguments
  scalar,            // stored and writable
  valueCollection,   // values under a key
  childCollection,   // entities that the collection makes and is the parent of
  objectCollection,  // counted objects that the collection makes
  singleton,         // the one instance of a counted type, as an attribute of that type
  token,             // the same instance, as an attribute of a value type
  activity,          // the framework's activity of a state machine
};

struct Row {
  Kiv::AttributeId id;
  std::string_view name;
  Kind kind;
};

// A list of rows. Its functions take a lambda of the form []<auto const& row> {...}.
template <auto const&... rows>
struct Rows {
  static constexpr std::size_t size = sizeof...(rows);
  static constexpr std::array<Row, size> all{static_cast<Row const&>(rows)...};

  static constexpr void each([[maybe_unused]] auto&& visit) { (visit.template operator()<rows>(), ...); }
  // Stops at the first row for which `test` holds.
  static constexpr bool any([[maybe_unused]] auto&& test) { return (test.template operator()<rows>() || ...); }
  // Passes all rows at once, to []<auto const&... rows> {...}.
  static constexpr decltype(auto) apply(auto&& use) { return use.template operator()<rows...>(); }

  template <auto const&... more>
  constexpr Rows<rows..., more...> operator+(Rows<more...>) const {
    return {};
  }
};

template <class List, bool (*keep)(Row const&)>
struct Filter;

template <auto const&... rows, bool (*keep)(Row const&)>
struct Filter<Rows<rows...>, keep> {
  using type = decltype((Rows<>() + ... + std::conditional_t<keep(rows), Rows<rows>, Rows<>>()));
};

constexpr bool isParameter(Row const& row) { return row.kind == Kind::parameter; }
constexpr bool isCollection(Row const& row) {
  return row.kind == Kind::valueCollection || row.kind == Kind::childCollection || row.kind == Kind::objectCollection;
}
constexpr bool isChangeable(Row const& row) { return row.kind == Kind::scalar || isCollection(row); }

template <class T>
using AttributesOf = typename Schema<T>::Attributes;
// In the order of the constructor. An entity's name is not among them.
template <class T>
using ParametersOf = typename Filter<AttributesOf<T>, isParameter>::type;
// The attributes that an entity announces and, if it is replicated, sends.
template <class T>
using ChangeablesOf = typename Filter<AttributesOf<T>, isChangeable>::type;

template <auto const& row>
using RowType = std::remove_cvref_t<decltype(row)>;
template <auto const& row>
using OwnerOf = typename RowType<row>::Owner;
template <auto const& row>
using ValueOf = typename RowType<row>::Value;
template <auto const& row>
using MapOf = typename RowType<row>::Map;
template <auto const& row>
using KeyOf = typename MapOf<row>::Key;
// A member as its collection hands it out: a value, or a Ptr to an object.
template <auto const& row>
using MemberOf = typename MapOf<row>::Stored;

// Stands where a row has no callback, or a member no key field.
struct None {};

struct Bound {
  long long min = 0;
  long long max = 0;
  std::string_view message;  // empty if the field has no bound
};

template <class O, class V>
struct ParameterRow : Row {
  using Owner = O;
  using Value = V;

  V O::*field;
  Bound bound{};
  bool isWritable = false;   // through reflection
  bool isAnySigned = false;  // its text may be the signed or the unsigned reading of its bits

  constexpr ParameterRow within(long long min, long long max, std::string_view message) const {
    return {*this, field, {min, max, message}, isWritable, isAnySigned};
  }
  constexpr ParameterRow writable() const { return {*this, field, bound, true, isAnySigned}; }
  constexpr ParameterRow anySigned() const { return {*this, field, bound, isWritable, true}; }
};

template <class O, class V>
constexpr ParameterRow<O, V> parameter(Kiv::AttributeId id, std::string_view name, V O::*field) {
  return {{id, name, Kind::parameter}, field};
}

template <class V>
struct ConstantRow : Row {
  using Value = V;
  V value;
};

template <class V>
constexpr ConstantRow<V> constant(Kiv::AttributeId id, std::string_view name, V value) {
  return {{id, name, Kind::constant}, value};
}

// An attribute whose value comes from calling a member function, static or not.
template <class Function, std::size_t arity>
struct CallRow : Row {
  Function function;
  std::array<std::string_view, arity> parameterNames;
};

template <class Function, class... Names>
constexpr CallRow<Function, sizeof...(Names)> function(Kiv::AttributeId id, std::string_view name, Function call,
                                                       Names... parameterNames) {
  return {{id, name, Kind::function}, call, {parameterNames...}};
}

template <class Function>
constexpr CallRow<Function, 0> accessor(Kiv::AttributeId id, std::string_view name, Kind kind, Function call) {
  return {{id, name, kind}, call, {}};
}

// `callback` is the watcher's member that hears a change; `sender`, the attribute-log adapter's.
template <class O, class V, class Callback, class Sender>
struct ScalarRow : Row {
  using Owner = O;
  using Value = V;

  V O::*field;
  Callback callback;
  Sender sender;
};

template <class O, class V, class Callback = None, class Sender = None>
constexpr ScalarRow<O, V, Callback, Sender> scalar(Kiv::AttributeId id, std::string_view name, V O::*field,
                                                   Callback callback = {}, Sender sender = {}) {
  return {{id, name, Kind::scalar}, field, callback, sender};
}

template <class Field>
struct KeyInfo {
  std::string_view name;
  Field field;
};

// The key is this field of the member, its name, or a value that the member does not hold.
constexpr auto keyedBy(auto const& row) { return KeyInfo<decltype(row.field)>{row.name, row.field}; }
inline constexpr KeyInfo<None> keyedByName{"name", {}};
inline constexpr KeyInfo<None> keyedByIndex{"kiv_index", {}};

template <class O, class M, class Field, class Callback, class Sender>
struct CollectionRow : Row {
  using Owner = O;
  using Map = M;
  using Value = typename M::Value;
  static constexpr bool hasKeyField = !std::is_same_v<Field, None>;

  M O::*map;
  KeyInfo<Field> key;
  Callback callback;
  Sender sender;
};

template <class Map>
constexpr Kind collectionKind = !Map::holdsObjects                                    ? Kind::valueCollection
                                : std::is_base_of_v<Kiv::Entity, typename Map::Value> ? Kind::childCollection
                                                                                      : Kind::objectCollection;

// The collection of a counted object, which nobody hears.
template <class O, class M, class Field>
constexpr CollectionRow<O, M, Field, None, None> collection(Kiv::AttributeId id, std::string_view name, M O::*map,
                                                            KeyInfo<Field> key) {
  return {{id, name, collectionKind<M>}, map, key, {}, {}};
}

// Spelling out the callback's type picks the overload that takes the key.
template <class O, class M, class Field, class Watcher, class Key, class Sender = None>
constexpr CollectionRow<O, M, Field, void (Watcher::*)(Key), Sender> collection(Kiv::AttributeId id,
                                                                                std::string_view name, M O::*map,
                                                                                KeyInfo<Field> key,
                                                                                void (Watcher::*callback)(Key),
                                                                                Sender sender = {}) {
  return {{id, name, collectionKind<M>}, map, key, callback, sender};
}

template <auto const& first, auto const&... rest>
Rows<rest...> withoutFirst(Rows<first, rest...>);

template <auto const& row>
constexpr auto furtherParameters() {
  if constexpr (RowType<row>::hasKeyField) {
    return decltype(withoutFirst(ParametersOf<ValueOf<row>>()))();
  } else {
    return ParametersOf<ValueOf<row>>();
  }
}

// What a collection of objects needs, after the key, to make a member.
template <auto const& row>
using FurtherParametersOf = decltype(furtherParameters<row>());

}  // namespace Hardware::Mirl::Model
