// Reflection: reading, changing, walking, making and watching objects whose types the program was not compiled against.
//
//   Ptr<GenericIf> config = KivType::genericIf(entity.get(), false);
//   AttributeId id = config->attributeId("reqCount");
//   config->attributeOp({id, GenericIf::AttributeOp::write}, nullptr, reflect(U32{1}));
//   U32 count = config->attributeOp({id, GenericIf::AttributeOp::read})->as<U32>();
#pragma once

#include <Kiv/ActivityConfig.h>
#include <Kiv/GenericIf/Base.h>
#include <Kiv/GenericIf/Instance.h>
#include <Kiv/GenericIf/Value.h>
#include <Kiv/KivType.h>
