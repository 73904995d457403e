// An enumeration is unscoped and may hold any 32-bit number. Its names are listed once, in one of the macros
// below, which declare for an enumeration E:
//
//   EInstance(U32), EInstance(String8)  the value with that number or exact name, else a RangeException
//   stringValue(E)                      the name, or "E(7)" for a number without one; also what << writes
//   valueToStrep(E), sequenceToValue    the text form: the name in single quotes
//   _fwkType_E(), kivTypeOf(E)          the type object
#pragma once

#include <Kiv/Text.h>

#include <iosfwd>
#include <string_view>

#define MIRL_ENUMERATION(E, ...)                                        \
  enum E : U32 { __VA_ARGS__ };                                         \
  inline constexpr std::string_view kivEnumeratorsOf##E = #__VA_ARGS__; \
  KIV_EXPORT E E##Instance(U32);                                        \
  KIV_EXPORT E E##Instance(Kiv::String8);                               \
  KIV_EXPORT Kiv::KivType* _fwkType_##E();                              \
  MIRL_ENUMERATION_TEXTS(E)

// The same inside a class. MIRL_ENUMERATION_TEXTS(Class::E) follows the class.
#define MIRL_NESTED_ENUMERATION(E, ...)                                 \
  enum E : U32 { __VA_ARGS__ };                                         \
  static constexpr std::string_view kivEnumeratorsOf##E = #__VA_ARGS__; \
  static Kiv::KivType* _fwkType_##E();                                  \
  static E E##Instance(U32);                                            \
  static E E##Instance(Kiv::String8)

#define MIRL_ENUMERATION_TEXTS(E)                               \
  KIV_EXPORT Kiv::KivType* kivTypeOf(E);                        \
  KIV_EXPORT Kiv::String8 stringValue(E);                       \
  KIV_EXPORT Kiv::String8 valueToStrep(E const&);               \
  KIV_EXPORT std::ostream& operator<<(std::ostream&, E const&); \
  KIV_EXPORT E sequenceToValue(Kiv::String8::IteratorConst&, Kiv::String8::IteratorConst const&, E*)
