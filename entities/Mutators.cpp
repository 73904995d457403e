/*
 * Words the exception for asking again for an existing member with a different constructor
 * argument. The templates turn both values into text first, so this one plain function serves
 * members and parameters of differing types.
 */
#include "entities/Mutators.h"

namespace Hardware::Mirl::Model {

void throwReinstantiating(Kiv::Entity const* entity, std::string_view parameter, Kiv::String8 const& wanted,
                          Kiv::String8 const& current) {
  using Kiv::String8;
  String8 const subject =
      entity ? String8::join({"entity with name ", valueToStrep(entity->name())}) : "pointer interface";
  Kiv::throwNameInUseException(
      String8::join({"Reinstantiating the ", subject, " where constructor parameter attribute _", parameter,
                     " has a different value of ", wanted, " than the current value of ", current, " not allowed"}));
}

}  // namespace Hardware::Mirl::Model
