/*
 * Writes and reads TcamCounterFeature as a quoted name by way of a constant table, which
 * Enumeration searches in both directions.
 */
#include <Chip/Types.h>
#include <Kiv/Enumeration.h>

namespace Hardware::Mirl {
namespace {

constexpr Kiv::Enumerator counterFeatureNames[] = {{"counterFeatureNone", counterFeatureNone},
                                                   {"counterFeatureAcl", counterFeatureAcl},
                                                   {"counterFeaturePbr", counterFeaturePbr}};
constexpr Kiv::Enumeration counterFeatures{"TcamCounterFeature", counterFeatureNames};

}  // namespace

Kiv::String8 valueToStrep(TcamCounterFeature const& feature) { return counterFeatures.strep(feature); }

// Accepts only names in the table; the numbered form that strep writes for an unlisted value
// raises a RangeException when read back.
TcamCounterFeature sequenceToValue(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end,
                                   TcamCounterFeature*) {
  return TcamCounterFeature{counterFeatures.parse(it, end)};
}

}  // namespace Hardware::Mirl
