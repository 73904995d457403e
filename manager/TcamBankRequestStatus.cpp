/*
 * Makes the object in which the manager publishes its answers, with writes that go through the
 * shared Model helpers and hooks that lead to one generic handler.
 */
#include "entities/Mutators.h"
#include "schema/Manager.h"

namespace Hardware::Mirl::AradTcamDbMgr {

using S = Model::Schema<TcamBankRequestStatus>;

Kiv::Ptr<TcamBankRequestStatus> tcamBankRequestStatusFactory(Kiv::Name name) {
  return new TcamBankRequestStatus(std::move(name));
}

void TcamBankRequestStatus::tcamBankAllocationStatusIs(TcamBankAllocationStatus value) {
  Model::assign<S::tcamBankAllocationStatus>(*this, value);
}
void TcamBankRequestStatus::countIs(U32 value) { Model::assign<S::count>(*this, value); }
// The manager's report() calls this last, after the bank and the status, so an answer that repeats
// the old values still moves the count.
U32 TcamBankRequestStatus::countInc(U32 amount) { return Model::add<S::count>(*this, amount); }
void TcamBankRequestStatus::bankIdIs(U8 value) { Model::assign<S::bankId>(*this, value); }

Kiv::String8 TcamBankRequestStatus::attributeString(Kiv::AttributeId id) const {
  return Model::attributeString(*this, id);
}

// A watcher that does not override this hook gets the change through onChange(), told apart by
// attribute id.
void TcamBankRequestStatus::NotifieeConst::onTcamBankAllocationStatus() {
  onChange(S::tcamBankAllocationStatus.id, nullptr);
}
void TcamBankRequestStatus::NotifieeConst::onCount() { onChange(S::count.id, nullptr); }
void TcamBankRequestStatus::NotifieeConst::onBankId() { onChange(S::bankId.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcamDbMgr
