/*
 * Holds TCAM requests as values keyed by TcamReqKey, together with the TCAM key version. Both are
 * changed through the Model helpers, which find them by their schema entries. Notifiee handlers
 * turn changes into onChange calls.
 */
#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<TcamRequestDir>;

Kiv::Ptr<TcamRequestDir> tcamRequestDirFactory(Kiv::Name name) { return new TcamRequestDir(std::move(name)); }

TcamRequest TcamRequestDir::request(TcamReqKey const& key) const { return Model::lookUp<S::request>(*this, key); }
// The request carries its own key, so changing the key fields means a different entry, not an
// update of the old one.
void TcamRequestDir::requestIs(TcamRequest const& value) { Model::put<S::request>(*this, value); }
Kiv::Ptr<TcamRequestDir::KivRequest> TcamRequestDir::newRequest(TcamRequest const& value) {
  return Model::insert<S::request>(*this, value);
}
TcamRequest TcamRequestDir::requestDel(TcamReqKey const& key) { return Model::remove<S::request>(*this, key); }
TcamRequest TcamRequestDir::requestDel(RequestMap::Iterator& it) { return Model::removeAt<S::request>(*this, it); }
void TcamRequestDir::requestDelAll() { Model::removeAll<S::request>(*this); }
void TcamRequestDir::requestNotify(TcamReqKey const& key) { Model::notify<S::request>(*this, key); }

void TcamRequestDir::tcamKeyVersionIs(VaqTcam::TcamKeyVersion value) { Model::assign<S::tcamKeyVersion>(*this, value); }

Kiv::String8 TcamRequestDir::attributeString(Kiv::AttributeId id) const { return Model::attributeString(*this, id); }

// Only the key is passed on, so an override reads the request back with request(key). Overriding
// one overload hides the other unless the class brings it in with a using-declaration.
void TcamRequestDir::NotifieeConst::onRequest(TcamReqKey const& key) { onChange(S::request.id, &key); }
void TcamRequestDir::NotifieeConst::onRequest() { onChange(S::request.id, nullptr); }
void TcamRequestDir::NotifieeConst::onTcamKeyVersion() { onChange(S::tcamKeyVersion.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcam
