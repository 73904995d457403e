/*
 * Keeps grants by request key and bank information by bank, and answers how many banks are free
 * from the grants alone. Reads and changes go through the row templates, which count them and tell
 * watchers only of real changes. The notifiee's keyed callbacks funnel into one onChange, told
 * apart by attribute id.
 */
#include <bit>

#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<GrantStatus>;

Kiv::Ptr<GrantStatus> grantStatusFactory(Kiv::Name name) { return new GrantStatus(std::move(name)); }

TcamGrant GrantStatus::grant(TcamReqKey const& key) const { return Model::lookUp<S::grant>(*this, key); }
void GrantStatus::grantIs(TcamGrant const& value) { Model::put<S::grant>(*this, value); }
// Inserts without announcing and flags the entity as silently changed; watchers hear of it once
// grantNotify is called with the key.
Kiv::Ptr<GrantStatus::KivGrant> GrantStatus::newGrant(TcamGrant const& value) {
  return Model::insert<S::grant>(*this, value);
}
TcamGrant GrantStatus::grantDel(TcamReqKey const& key) { return Model::remove<S::grant>(*this, key); }
TcamGrant GrantStatus::grantDel(GrantMap::Iterator& it) { return Model::removeAt<S::grant>(*this, it); }
void GrantStatus::grantDelAll() { Model::removeAll<S::grant>(*this); }
void GrantStatus::grantNotify(TcamReqKey const& key) { Model::notify<S::grant>(*this, key); }

KbpTcamUdaInfo GrantStatus::udaInfo(Kbp::TcamBank key) const { return Model::lookUp<S::udaInfo>(*this, key); }
void GrantStatus::udaInfoIs(KbpTcamUdaInfo const& value) { Model::put<S::udaInfo>(*this, value); }
Kiv::Ptr<GrantStatus::KivUdaInfo> GrantStatus::newUdaInfo(KbpTcamUdaInfo const& value) {
  return Model::insert<S::udaInfo>(*this, value);
}
KbpTcamUdaInfo GrantStatus::udaInfoDel(Kbp::TcamBank key) { return Model::remove<S::udaInfo>(*this, key); }
KbpTcamUdaInfo GrantStatus::udaInfoDel(UdaInfoMap::Iterator& it) { return Model::removeAt<S::udaInfo>(*this, it); }
void GrantStatus::udaInfoDelAll() { Model::removeAll<S::udaInfo>(*this); }
void GrantStatus::udaInfoNotify(Kbp::TcamBank key) { Model::notify<S::udaInfo>(*this, key); }

Kiv::String8 GrantStatus::attributeString(Kiv::AttributeId id) const { return Model::attributeString(*this, id); }

// Starts with one set bit for each bank and clears those of each matching grant, so a bank granted
// twice is taken off once. Were there four banks, 1111 with grants 0011 and 0110 would leave 1000,
// which is one free bank.
U32 GrantStatus::numFreeBanks(FapId fapId) const {
  constexpr FapId anyChip(FapId::any);
  U32 free = (1U << Constants::numTcamLargeBanks) - 1;
  for (auto const& [key, granted] : grant_) {
    // The wildcard works both ways: a grant for any chip counts against each chip, and asking for
    // any chip counts all grants.
    if (key.fapId() == fapId || key.fapId() == anyChip || fapId == anyChip) free &= ~U32{granted.allocation().value()};
  }
  return static_cast<U32>(std::popcount(free));
}

void GrantStatus::NotifieeConst::onGrant(TcamReqKey const& key) { onChange(S::grant.id, &key); }
void GrantStatus::NotifieeConst::onGrant() { onChange(S::grant.id, nullptr); }
void GrantStatus::NotifieeConst::onUdaInfo(Kbp::TcamBank key) { onChange(S::udaInfo.id, &key); }
void GrantStatus::NotifieeConst::onUdaInfo() { onChange(S::udaInfo.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcam
