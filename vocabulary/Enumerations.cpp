/*
 * Defines the conversions of each listed enumeration between its value and a number, a name or
 * text. One macro expands to thin wrappers that pass the work to the Model::enumeration<E> table.
 * The unnamed E* parameter of the parsing function only picks the overload by type.
 */
#include "schema/Enumerations.h"

#include <ostream>

// Defines what MIRL_ENUMERATION declares.
#define MIRL_DEFINE_ENUMERATION(E)                                                                        \
  E E##Instance(U32 number) { return E{Model::enumeration<E>.instance(number)}; }                         \
  E E##Instance(Kiv::String8 name) { return E{Model::enumeration<E>.instance(name)}; }                    \
  Kiv::String8 stringValue(E value) { return Model::enumeration<E>.stringValue(value); }                  \
  Kiv::String8 valueToStrep(E const& value) { return Model::enumeration<E>.strep(value); }                \
  std::ostream& operator<<(std::ostream& stream, E const& value) { return stream << stringValue(value); } \
  E sequenceToValue(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end, E*) {        \
    return E{Model::enumeration<E>.parse(it, end)};                                                       \
  }

namespace Hardware::Mirl::AradTcam {

// Each expansion belongs in the enumeration's own namespace, where unqualified calls find the
// functions by argument-dependent lookup. For PmfInstructionValue::Header the paste yields
// PmfInstructionValue::HeaderInstance, so the number and name lookups become members of that
// class.
MIRL_DEFINE_ENUMERATION(DbStorage)
MIRL_DEFINE_ENUMERATION(Database)
MIRL_DEFINE_ENUMERATION(DbKeySize)
MIRL_DEFINE_ENUMERATION(TcamAllocationResult)
MIRL_DEFINE_ENUMERATION(FwdHdrOffsetIndex)
MIRL_DEFINE_ENUMERATION(TcamQualifier)
MIRL_DEFINE_ENUMERATION(TcamAction)
MIRL_DEFINE_ENUMERATION(OwnerBits)
MIRL_DEFINE_ENUMERATION(TcamQualifierType)
MIRL_DEFINE_ENUMERATION(PmfInstructionValue::Header)
MIRL_DEFINE_ENUMERATION(PmfInstruction::Size)

}  // namespace Hardware::Mirl::AradTcam

namespace Hardware::Mirl::AradTcamDbMgr {

MIRL_DEFINE_ENUMERATION(TcamBankAllocationStatus)

}  // namespace Hardware::Mirl::AradTcamDbMgr
