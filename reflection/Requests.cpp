/*
 * Checks the parts of a generic request and then makes the typed call that the attribute's table
 * entry holds. answer() picks the path for a field, a function or a collection, and needArgument()
 * and needArguments() turn reflected arguments into the plain addresses that a Call takes.
 * answerForRecord() puts the const check in front and adds equality of whole records.
 */
#include "reflection/Requests.h"

#include "reflection/ReflectedType.h"

namespace Hardware::Mirl::Model {

using Kiv::GenericIf;

void const* needArgument(GenericIf const* argument, ParameterDescription const& parameter) {
  if (!argument) GenericIf::throwTypeException(parameter.name);
  // The address is borrowed from the argument, which has to outlive its use.
  return argument->voidPtrIs(parameter.type.object());
}

Arguments needArguments(GenericIf::List const& list, Parameters parameters, std::string_view callee) {
  Arguments arguments{};
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // The list is too short: with two parameters and one element, this raises at i = 1 and names
    // the second parameter.
    if (i == list.size()) GenericIf::throwTypeException(parameters[i].name);
    // Null is a well-formed argument for an object, so the list as a whole is judged first.
    TypeInfo const* const type = parameters[i].type.info;
    // A null for an object parameter is passed over here and leaves its slot null for the last
    // loop. Given two object parameters and the list null, a, b, the surplus b raises first and
    // the null is not named.
    if (list[i] || !type || type->isValue()) arguments[i] = needArgument(list[i].get(), parameters[i]);
  }
  if (list.size() > parameters.size()) GenericIf::throwUnknownArgException(callee);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!arguments[i]) GenericIf::throwTypeException(parameters[i].name);
  }
  return arguments;
}

void needInstance(void const* instance) {
  if (!instance) Kiv::throwRangeException("null ValidPtr");
}

namespace {

// Borrows the parts of one request for the length of an answer() call.
class Request {
 public:
  Request(Attribute const& attribute, AttributeOp::OpId opId, GenericIf const* index, GenericIf const* value,
          void* instance, bool isConst)
      : attribute_(attribute), opId_(opId), index_(index), value_(value), instance_(instance), isConst_(isConst) {}

  Reflection toField() const {
    // Comes before the check of the operation, so a superfluous index is what gets named even if
    // the operation is unsupported too.
    refuseIndex();
    if (opId_ == AttributeOp::read) return call(attribute_.read, noArguments);
    if (opId_ == AttributeOp::write && attribute_.write) return call(attribute_.write, {value()});
    refuseOp();
  }

  Reflection toFunction() const {
    if (opId_ != AttributeOp::read) refuseOp();
    return call(attribute_.read, arguments(index_));
  }

  Reflection toCollection() const {
    switch (opId_) {
      case AttributeOp::read:
        return call(attribute_.read, {key()});
      case AttributeOp::count:
        return Kiv::reflect(static_cast<U32>(map().size()), isConst_);
      case AttributeOp::changeCount:
        return Kiv::reflect(map().changeCount(), isConst_);
      case AttributeOp::contains: {
        // Taken before map(), so that a bad key raises ahead of a missing instance, as it does for
        // read and remove.
        void const* const wanted = key();
        return Kiv::reflect(map().findNode(wanted) != nullptr, isConst_);
      }
      case AttributeOp::write:
        if (!attribute_.write) refuseOp();
        return call(attribute_.write, memberArguments());
      case AttributeOp::remove:
        if (!attribute_.remove) refuseOp();
        return call(attribute_.remove, {key()});
      default:
        refuseOp();
    }
  }

 private:
  static constexpr Arguments noArguments{};

  void const* key() const { return needArgument(index_, attribute_.collection->key); }
  void const* value() const { return needArgument(value_, {attribute_.name, attribute_.valueType}); }
  Arguments arguments(GenericIf const* list) const {
    return needArguments(GenericIf::List_::elementsOf(list), attribute_.parameters, attribute_.name);
  }

  Arguments memberArguments() const {
    // The braces evaluate left to right, so the key is checked before the value.
    if (!attribute_.collection->isKeyInMember) return {key(), value()};
    refuseIndex();
    // The key is part of what is written: a value collection takes the member itself, while an
    // object collection takes a list with the arguments for finding or making it.
    return attribute_.kind == Kind::valueCollection ? Arguments{value()} : arguments(value_);
  }

  void refuseIndex() const {
    if (index_) GenericIf::throwBadIndexAttrException(attribute_.name);
  }
  // Being noreturn, it lets toField() and toCollection() end on this call without a result.
  [[noreturn]] void refuseOp() const { GenericIf::throwOpNotSupportedException(attribute_.name, opId_); }

  Kiv::BaseCollection const& map() const {
    needInstance(instance_);
    return attribute_.collection->map(instance_);
  }

  Reflection call(Call typed, Arguments const& checked) const {
    // Constants, singletons and tokens do not need an instance and answer without one.
    if (attribute_.needsInstance) needInstance(instance_);
    return typed(instance_, checked, isConst_);
  }

  Attribute const& attribute_;
  AttributeOp::OpId opId_;
  GenericIf const* index_;
  GenericIf const* value_;
  void* instance_;
  bool isConst_;
};

}  // namespace

Reflection answer(Attribute const& attribute, AttributeOp::OpId opId, Index const& index, Reflection const& value,
                  void* instance, bool isConst) {
  Request const request(attribute, opId, index.get(), value.get(), instance, isConst);
  // Tested before the kind, since more than one kind has a collection.
  if (attribute.collection) return request.toCollection();
  return attribute.kind == Kind::function ? request.toFunction() : request.toField();
}

Reflection answerForRecord(GenericIf& reflection, void* record, AttributeOp const& op, Index const& index,
                           Reflection const& value) {
  reflection.checkConst(op);
  Table const& table = ReflectedType::tableOf(reflection);
  if (Attribute const* const attribute = table.find(op.attributeId)) {
    return answer(*attribute, op.opId, index, value, record, reflection.isConst());
  }
  // Here the index carries the other operand, which must be of the record's own type.
  if (op.attributeId == GenericIf::wholeValueId && op.opId == AttributeOp::equals && table.equals) {
    if (!index) GenericIf::throwTypeException("kivOpArg");
    return table.equals(record, {index->voidPtrIs(reflection.type())}, reflection.isConst());
  }
  // The qualified name bypasses virtual dispatch. A virtual call would land in the record's
  // override, which calls this function, and recurse without end.
  return reflection.GenericIf::attributeOp(op, index, value);
}

}  // namespace Hardware::Mirl::Model
