/*
 * Declares the layer that puts table-driven attribute access and iteration on top of a framework
 * base chosen by the template argument. Requests come in through attributeOp(), while the iterator
 * methods share the state that the two attributeIterator…Const() methods create.
 */
#pragma once

#include "reflection/Requests.h"

namespace Hardware::Mirl::Model {

// Adds the attributes and collections of the model's type to one of the framework's two bases for objects.
template <class Base>
class InstanceReflection : public Base {
 public:
  using Iterator = Kiv::GenericIf::AttributeIteratorConst;
  using Base::attributeIterator_iterObj;
  using Base::Base;

  Reflection attributeOp(AttributeOp const&, Index const& index, Reflection const& value) final;

  Iterator attributeIteratorConst(Kiv::AttributeId) const final;
  Iterator attributeIteratorKeyConst(Kiv::AttributeId, Index const& key) const final;
  bool attributeIterator_nonNull(Iterator const&) const final;
  Index attributeIterator_iterKey(Iterator const&) const final;
  Reflection attributeIterator_iterObj(Iterator const&) final;
  void* attributeIterator_iterInc(Iterator const&) const final;
  void* attributeIterator_iterClone(Iterator const&) const final;
  void* attributeIterator_iterDel(Iterator const&) const final;
};

// The member definitions are out of sight here, so users link against the instantiations in
// Instance.cpp; a further base would need one there too.
extern template class InstanceReflection<Kiv::GenericIfPtrInterface>;
extern template class InstanceReflection<Kiv::GenericIfEntity>;

using ObjectReflection = InstanceReflection<Kiv::GenericIfPtrInterface>;

}  // namespace Hardware::Mirl::Model
