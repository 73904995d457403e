// The checks of every request, in their order. All of them come before the call that changes anything.
#pragma once

#include "reflection/Table.h"

namespace Hardware::Mirl::Model {

using AttributeOp = Kiv::GenericIf::AttributeOp;
using Index = Kiv::Ptr<Kiv::GenericIf const>;

// Each raises the exception that names what is missing, surplus or of another type.
void const* needArgument(Kiv::GenericIf const*, ParameterDescription const&);
Arguments needArguments(Kiv::GenericIf::List const&, Parameters, std::string_view callee);

// Raises the RangeException of a request that needs an instance and finds none.
void needInstance(void const*);

// Answers a request to an attribute. The const rule is the caller's. `instance` may be null.
Reflection answer(Attribute const&, AttributeOp::OpId, Index const& index, Reflection const& value, void* instance,
                  bool isConst);

// attributeOp() of a record, of which `reflection` holds the copy.
Reflection answerForRecord(Kiv::GenericIf& reflection, void* record, AttributeOp const&, Index const& index,
                           Reflection const& value);

}  // namespace Hardware::Mirl::Model
