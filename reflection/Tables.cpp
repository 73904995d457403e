// Makes the reflection tables from the attribute tables, at compile time. This is all the code that is compiled for
// each type or attribute.
#include <functional>

#include "entities/Mutators.h"
#include "reflection/Relay.h"
#include "schema/Signatures.h"
#include "vocabulary/Bounds.h"

namespace Hardware::Mirl::Model {
namespace {

// An object derived from PtrInterface is passed around by the address of that base, so the cast
// goes through the base before it goes down to T. Casting straight from void would give a wrong
// address where the base does not lie at the start of T.
template <class T>
T& objectAt(void const* address) {
  void* const object = const_cast<void*>(address);
  if constexpr (std::is_base_of_v<Kiv::PtrInterface, T>) {
    return static_cast<T&>(*static_cast<Kiv::PtrInterface*>(object));
  } else {
    return *static_cast<T*>(object);
  }
}

// A copy, since a watcher that the call sets off may release the argument's reflection object.
template <class V>
V argumentAt(void const* address) {
  // A type with an element_type is taken for a smart pointer. The address is then that of the
  // object itself, and the new pointer refers to it for the length of the call.
  if constexpr (requires { typename V::element_type; }) {
    return &objectAt<typename V::element_type>(address);
  } else {
    return *static_cast<V const*>(address);
  }
}

// `Action` takes the T, unless that is void, and then the arguments.
template <class T, class Action, class... V>
Reflection run([[maybe_unused]] void* instance, Arguments const& arguments, [[maybe_unused]] bool isConst) {
  static_assert(sizeof...(V) <= maxArguments);
  // Pairs each V with the argument at its place: for two types, the action gets the object, then
  // arguments[0] and arguments[1].
  auto const act = [&]<std::size_t... i>(std::index_sequence<i...>)->decltype(auto) {
    if constexpr (std::is_void_v<T>) {
      return Action()(argumentAt<V>(arguments[i])...);
    } else {
      return Action()(objectAt<T>(instance), argumentAt<V>(arguments[i])...);
    }
  };
  constexpr std::index_sequence_for<V...> all;
  // An action without a result is answered with a null reflection.
  if constexpr (std::is_void_v<decltype(act(all))>) {
    act(all);
    return nullptr;
  } else {
    return Kiv::reflect(act(all), isConst);
  }
}

// Uses its parameters just for their types and yields a plain function pointer. run()
// default-constructs the action, so it must be a lambda without captures or a stateless functor
// such as std::equal_to.
template <class T, class... V, class Action>
constexpr Call callOf(Values<V...>, Action) {
  return run<T, Action, V...>;
}

// Appends the rows' result types: Values<A> and two rows with results B and C give Values<A, B,
// C>.
template <class... First, auto const&... rows>
constexpr Values<First..., ResultOf<rows>...> followedBy(Values<First...>, Rows<rows...>) {
  return {};
}

// As a variable template it gives each row one Collection at a fixed address, which attributes
// point to and by which iterators recognise their collection.
template <auto const& row>
constexpr Collection collectionOf{
    {row.key.name, typeRef<KeyOf<row>>},
    row.key.name != keyedByIndex.name,
    [](void const* owner) -> Kiv::BaseCollection const& { return objectAt<OwnerOf<row>>(owner).*row.map; },
    [](Kiv::MapNode const& node, bool isConst) {
      // The cast relies on the node coming from the map of this same row.
      return Kiv::reflect(static_cast<typename MapOf<row>::Entry const&>(node).value(), isConst);
    }};

template <class T, auto const& row>
constexpr Attribute describeCollection() {
  using Key = Values<KeyOf<row>>;
  Attribute attribute{row};
  attribute.collection = &collectionOf<row>;
  attribute.read = callOf<T>(Key(), [](T& owner, auto const& key) { return lookUp<row>(owner, key); });
  // With notChangedByTools, write and remove stay null, and Request::toCollection() refuses both
  // operations.
  if constexpr (!requires { Schema<T>::notChangedByTools; }) {
    attribute.remove = callOf<T>(Key(), [](T& owner, auto const& key) { return remove<row>(owner, key); });
    if constexpr (MapOf<row>::holdsObjects) {
      attribute.parameters = memberParameters<row>;
      // The key goes first, followed by the further parameters, so the order must agree with
      // memberParameters.
      attribute.write = callOf<T>(followedBy(Key(), FurtherParametersOf<row>()),
                                  [](T& owner, auto const&... all) { return findOrCreate<row>(owner, all...); });
    } else {
      using Member =
          std::conditional_t<RowType<row>::hasKeyField, Values<ValueOf<row>>, Values<KeyOf<row>, ValueOf<row>>>;
      // The types in Member must match what Request::memberArguments() sends: the value alone if
      // the row has a key field, otherwise the key and then the value.
      attribute.valueType = typeRef<ValueOf<row>>;
      attribute.write = callOf<T>(Member(), [](T& owner, auto const&... all) { put<row>(owner, all...); });
    }
  }
  return attribute;
}

// A row's own isWritable decides if there is one; without it, scalars are writable and other kinds
// are not.
constexpr bool isWritable(auto const& row) {
  if constexpr (requires { row.isWritable; }) return row.isWritable;
  return row.kind == Kind::scalar;
}

template <class T, auto const& row>
constexpr Attribute describe() {
  Attribute attribute{row};
  if constexpr (isCollection(row)) {
    attribute = describeCollection<T, row>();
  } else if constexpr (row.kind == Kind::constant) {
    attribute.needsInstance = false;
    attribute.read = callOf<void>(Values(), [] { return row.value; });
  } else if constexpr (row.kind == Kind::singleton || row.kind == Kind::token) {
    attribute.needsInstance = false;
    // Reflected as const whatever the constness of the object asked.
    attribute.read = [](void*, Arguments const&, bool) { return Kiv::reflect(row.function(), true); };
  } else if constexpr (requires { row.field; }) {
    // Returning a reference spares the lambda a copy of the field; run() passes it on to reflect()
    // as it is.
    attribute.read = callOf<T>(
        Values(), [](T & owner) -> auto const& { return get<row>(owner); });
    if constexpr (isWritable(row)) {
      attribute.valueType = typeRef<ValueOf<row>>;
      // Taken by value, so that assign() can be given the argument's copy to move from.
      attribute.write =
          callOf<T>(Values<ValueOf<row>>(), [](T& owner, auto value) { assign<row>(owner, std::move(value)); });
    }
  } else {
    attribute.parameters = functionParameters<row>;
    // std::invoke accepts a member function as well as a free function that takes the owner first.
    attribute.read = callOf<T>(typename SignatureOf<RowType<row>>::Arguments(),
                               [](T& owner, auto const&... all) { return std::invoke(row.function, owner, all...); });
  }
  return attribute;
}

// The framework's hooks are registered, but have no id by which to ask for them.
constexpr bool hasId(Row const& row) { return row.id != 0; }

// A variable template, so the span in each Table points to storage that lasts for the whole
// program. Relay also relies on this contiguous array when it derives a place from an attribute's
// address.
template <class T>
constexpr auto attributesOf = Filter<AttributesOf<T>, hasId>::type::apply([]<auto const&... rows> {
  return std::array<Attribute, sizeof...(rows)>{describe<T, rows>()...};
});

template <class T>
auto make(auto const&... arguments) {
  if constexpr (Schema<T>::type.category == Category::record) {
    T record(arguments...);
    // Bounds are judged on the finished record, after its constructor has set the fields.
    checkBounds(record);
    return record;
  } else if constexpr (Schema<T>::type.category == Category::stateMachine) {
    return aradTcamDbMgrSmFactory(arguments...);
  } else {
    return Kiv::Ptr<T>(new T(arguments...));
  }
}

// Hands its own value_ over as the instance, so a write changes the value held in this reflection
// object.
template <class T>
class RecordReflection final : public Kiv::GenericIfValue<T> {
 public:
  using Kiv::GenericIfValue<T>::GenericIfValue;

  Reflection attributeOp(AttributeOp const& op, Index const& index, Reflection const& value) override {
    return answerForRecord(*this, &this->value_, op, index, value);
  }
};

template <class Class>
Reflection reflectObject(Kiv::KivType const& type, Kiv::PtrInterface* object, bool isConst) {
  return new Class(type, object, isConst);
}

template <class T>
constexpr Table tableOf() {
  constexpr TypeInfo type = Schema<T>::type;
  Table table{attributesOf<T>};
  if constexpr (type.isValue()) {
    using Class = std::conditional_t<std::is_enum_v<T>, Kiv::GenericIfEnumeration<T>, RecordReflection<T>>;
    table.fromAddress = Kiv::reflectAddress<Class>;
    table.fromText = Kiv::reflectText<Class>;
  } else {
    // Entities get the class whose adapter relays changes; other objects get the plain
    // table-driven reflection.
    table.fromObject = reflectObject<std::conditional_t<type.isEntity(), EntityReflection<T>, ObjectReflection>>;
  }
  if constexpr (type.category == Category::record && !requires { Schema<T>::notComparedByTools; }) {
    table.equals = callOf<T>(Values<T>(), std::equal_to<T>());
  }
  // Enumerations and types with notMadeByTools keep a null construct, which sends
  // ReflectedType::genericIf() to KivType.
  if constexpr (!std::is_enum_v<T> && !requires { Schema<T>::notMadeByTools; }) {
    table.parameters = constructorParameters<T>;
    using Name = std::conditional_t<type.isEntity(), Values<Kiv::Name>, Values<>>;
    // An entity's name precedes its parameters: with parameters A and B, an entity is made from
    // Values<Kiv::Name, A, B>, and another type from Values<A, B>.
    table.construct =
        callOf<void>(followedBy(Name(), ParametersOf<T>()), [](auto const&... all) { return make<T>(all...); });
  }
  return table;
}

// Holds the tables in the order of AllTypes, so a type's place there is its index here.
constexpr auto tables = AllTypes::apply([]<class... T> { return std::array{tableOf<T>()...}; });

}  // namespace

// `index` must be less than the number of types in AllTypes. ReflectedType keeps the reference,
// which stays valid because the array is static.
Table const& reflectionTable(std::size_t index) { return tables[index]; }

}  // namespace Hardware::Mirl::Model
