/*
 * Makes the named request counter and routes its writes through the shared Model helpers, which
 * the schema entry tells which attribute to change.
 */
#include "entities/Mutators.h"
#include "schema/Manager.h"

namespace Hardware::Mirl::AradTcamDbMgr {

using S = Model::Schema<TcamBankRequestConfig>;

Kiv::Ptr<TcamBankRequestConfig> tcamBankRequestConfigFactory(Kiv::Name name) {
  return new TcamBankRequestConfig(std::move(name));
}

void TcamBankRequestConfig::reqCountIs(U32 value) { Model::assign<S::reqCount>(*this, value); }
U32 TcamBankRequestConfig::reqCountInc(U32 amount) { return Model::add<S::reqCount>(*this, amount); }
// The unsigned negation wraps: 1 becomes 0xffffffff, and adding that to 5 in 32 bits gives 4.
U32 TcamBankRequestConfig::reqCountDec(U32 amount) { return Model::add<S::reqCount>(*this, 0 - amount); }

Kiv::String8 TcamBankRequestConfig::attributeString(Kiv::AttributeId id) const {
  return Model::attributeString(*this, id);
}

void TcamBankRequestConfig::NotifieeConst::onReqCount() { onChange(S::reqCount.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcamDbMgr
