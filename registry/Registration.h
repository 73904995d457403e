#pragma once

#include "registry/Description.h"

namespace Hardware::Mirl::Model {

// Describes a model to the introspection registry, which builds all its type objects. Does nothing while the
// registry has no enabled client, or if it has begun before.
void registerModel(ModelDescription&);

// Fills the empty `slot` of one of the model's types, through registerModel() or else with what `make` returns.
Kiv::KivType* buildTypeObject(ModelDescription&, Kiv::KivType*& slot, Kiv::KivType* (*make)());

// The model's initialiser: enters its types into the type tree, sets their handles and registers it.
void loadModel(ModelDescription&);

}  // namespace Hardware::Mirl::Model
