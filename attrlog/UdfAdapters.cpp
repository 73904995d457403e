/*
 * Ties the udf collection's senders and dirty marks to the shared templates by naming its row,
 * S::udf. The row's index in the attribute table picks the dirty map inside the flow state, so the
 * setter, the insert and the map reader work on the same marks.
 */
#include "attrlog/Members.h"
#include "schema/Udf.h"

namespace Hardware::Mirl {

using namespace Model;

using S = Schema<UdfConfigDir>;
using Sa = UdfConfigDir::KivNboAttrLogSa;
using Marks = Sa::FlowOut;
using Bits = Sa::FlowOut::KivDirtyBitSet0;

void Sa::onUdf(PmfCe const& key) { sendKey<S::udf>(*this, key); }
void Sa::kivHandleUdfSerializeSing(PmfCe const& key, Kiv::Ptr<UdfConfig> const& member) {
  sendOne<S::udf>(*this, key, member);
}
bool Sa::kivHandleUdfSerializeColl() { return sendCollection(*this, logged<S::udf>()); }

void Bits::kivUdfHasSyncedIs(bool on) { set(logged<S::udf>().bit(), on); }

// Overwrites the flag of a key already in the map; clearing a mark this way leaves its entry
// there.
void Marks::kivIsUdfDirtyIs(PmfCe const& key, bool dirty) { markKey<S::udf>(*this, key, dirty); }
auto Marks::newKivIsUdfDirty(PmfCe const& key, bool dirty) -> Kiv::Ptr<KivKivIsUdfDirty> {
  return dirtyKeysOf<S::udf>(*this).insert(key, dirty);
}
bool Marks::kivIsUdfDirtyDel(PmfCe const& key) { return unmarkKey<S::udf>(*this, key); }
bool Marks::kivIsUdfDirtyDel(UdfDirtyMap::Iterator& it) { return unmarkKeyAt<S::udf>(*this, it); }
auto Marks::kivIsUdfDirtyMap() const -> UdfDirtyMap const& { return dirtyKeysOf<S::udf>(*this); }

}  // namespace Hardware::Mirl
