// The type objects of all four models, their accessors, and what the library does when it is loaded.
#include <ios>

#include "registry/Describe.h"
#include "registry/Registration.h"
#include "registry/TypeObject.h"

namespace Hardware::Mirl::Model {
namespace {

template <class... Lists>
struct Library {
  // One initialiser for all models, since the order of several is the linker's to choose.
  Library() { (loadModel(modelDescription<Lists>), ...); }

  template <class T>
  static constexpr ModelDescription* modelOf() {
    ModelDescription* model = nullptr;
    ((model = Lists::template contains<T> ? &modelDescription<Lists> : model), ...);
    return model;
  }

  std::ios_base::Init streams;  // the registry's client may print
};

Models<Library> const library;

template <class T>
Kiv::KivType* typeObject() {
  static constinit Kiv::KivType* slot = nullptr;
  if (slot) [[likely]] {
    return slot;
  }
  return buildTypeObject(*library.modelOf<T>(), slot, []() -> Kiv::KivType* { return new TypeObject<T>; });
}

}  // namespace
}  // namespace Hardware::Mirl::Model

#define MIRL_DEFINE_ENUMERATION_TYPE(E, accessor)             \
  Kiv::KivType* accessor() { return Model::typeObject<E>(); } \
  Kiv::KivType* kivTypeOf(E) { return accessor(); }

namespace Hardware::Mirl::AradTcam {

MIRL_DEFINE_ENUMERATION_TYPE(DbStorage, _fwkType_DbStorage)
MIRL_DEFINE_ENUMERATION_TYPE(Database, _fwkType_Database)
MIRL_DEFINE_ENUMERATION_TYPE(DbKeySize, _fwkType_DbKeySize)
MIRL_DEFINE_ENUMERATION_TYPE(TcamAllocationResult, _fwkType_TcamAllocationResult)
MIRL_DEFINE_ENUMERATION_TYPE(FwdHdrOffsetIndex, _fwkType_FwdHdrOffsetIndex)
MIRL_DEFINE_ENUMERATION_TYPE(TcamQualifier, _fwkType_TcamQualifier)
MIRL_DEFINE_ENUMERATION_TYPE(TcamAction, _fwkType_TcamAction)
MIRL_DEFINE_ENUMERATION_TYPE(OwnerBits, _fwkType_OwnerBits)
MIRL_DEFINE_ENUMERATION_TYPE(TcamQualifierType, _fwkType_TcamQualifierType)
MIRL_DEFINE_ENUMERATION_TYPE(PmfInstructionValue::Header, PmfInstructionValue::_fwkType_Header)
MIRL_DEFINE_ENUMERATION_TYPE(PmfInstruction::Size, PmfInstruction::_fwkType_Size)

template <class T>
Kiv::KivType* Record<T>::_fwkType() {
  return Model::typeObject<T>();
}

template Kiv::KivType* Record<Constants>::_fwkType();
template Kiv::KivType* Record<AradConstants>::_fwkType();
template Kiv::KivType* Record<JerichoConstants>::_fwkType();
template Kiv::KivType* Record<QumranAxConstants>::_fwkType();
template Kiv::KivType* Record<TcamQualifierTokenMap>::_fwkType();
template Kiv::KivType* Record<AradBankMap>::_fwkType();
template Kiv::KivType* Record<QualifierInfo>::_fwkType();
template Kiv::KivType* Record<ActionInfo>::_fwkType();
template Kiv::KivType* Record<DbKeyInfo>::_fwkType();
template Kiv::KivType* Record<DbProfileIndex>::_fwkType();
template Kiv::KivType* Record<FemInfo>::_fwkType();
template Kiv::KivType* Record<TcamReqKey>::_fwkType();
template Kiv::KivType* Record<TcamRequest>::_fwkType();
template Kiv::KivType* Record<TcamGrant>::_fwkType();
template Kiv::KivType* Record<KbpTcamUdaInfo>::_fwkType();
template Kiv::KivType* Record<PmfCe>::_fwkType();
template Kiv::KivType* Record<PmfInstructionValue>::_fwkType();
template Kiv::KivType* Record<UdfKey>::_fwkType();

Kiv::KivType* TcamDbInfo::_fwkType() { return Model::typeObject<TcamDbInfo>(); }
Kiv::KivType* TcamQualifierConfig::_fwkType() { return Model::typeObject<TcamQualifierConfig>(); }
Kiv::KivType* TcamQualifierStatus::_fwkType() { return Model::typeObject<TcamQualifierStatus>(); }
Kiv::KivType* TcamDbStatusDir::_fwkType() { return Model::typeObject<TcamDbStatusDir>(); }
Kiv::KivType* TcamQualifierStatusDir::_fwkType() { return Model::typeObject<TcamQualifierStatusDir>(); }
Kiv::KivType* TcamRequestDir::_fwkType() { return Model::typeObject<TcamRequestDir>(); }
Kiv::KivType* GrantStatus::_fwkType() { return Model::typeObject<GrantStatus>(); }
Kiv::KivType* PmfInstruction::_fwkType() { return Model::typeObject<PmfInstruction>(); }
Kiv::KivType* PmfInstructionConfig::_fwkType() { return Model::typeObject<PmfInstructionConfig>(); }
Kiv::KivType* TcamQualifierTokenMap::TcamCmd::_fwkType() { return Model::typeObject<TcamQualifierTokenMap::TcamCmd>(); }
Kiv::KivType* UdfConfig::_fwkType() { return Model::typeObject<UdfConfig>(); }
Kiv::KivType* UdfConfigDir::_fwkType() { return Model::typeObject<UdfConfigDir>(); }
Kiv::KivType* UdfStatus::_fwkType() { return Model::typeObject<UdfStatus>(); }
Kiv::KivType* UdfStatusDir::_fwkType() { return Model::typeObject<UdfStatusDir>(); }

}  // namespace Hardware::Mirl::AradTcam

namespace Hardware::Mirl::AradTcamDbMgr {

MIRL_DEFINE_ENUMERATION_TYPE(TcamBankAllocationStatus, _fwkType_TcamBankAllocationStatus)

Kiv::KivType* TcamBankRequestConfig::_fwkType() { return Model::typeObject<TcamBankRequestConfig>(); }
Kiv::KivType* TcamBankRequestStatus::_fwkType() { return Model::typeObject<TcamBankRequestStatus>(); }
Kiv::KivType* AradTcamDbMgrSm::_fwkType() { return Model::typeObject<AradTcamDbMgrSm>(); }

}  // namespace Hardware::Mirl::AradTcamDbMgr
