/*
 * Checks that a type has one type object however it is reached, and that the names, ids and
 * counters found through it agree. expectType() compares the ways to it as pointers; the other
 * tests start from such an object and go on to its attributes. Type objects are shared by the
 * whole process, so a test that adds or removes attributes works on a scope of its own.
 */
#include <AradTcam.h>
#include <AradTcamDbMgrSm.h>
#include <AradUdfTypes.h>

#include <Kiv/KivType.h>

#include <gtest/gtest.h>

#include "support/Allocations.h"
#include "support/Raises.h"

namespace {

using namespace Hardware::Mirl;
using namespace Hardware::Mirl::AradTcam;
using namespace Hardware::Mirl::AradTcamDbMgr;
using Kiv::KivType;
using Kiv::typeOf;

template <class T>
void expectType(KivType const* accessed, char const* fullName) {
  SCOPED_TRACE(fullName);
  EXPECT_EQ(typeOf<T>(), accessed);
  EXPECT_EQ(KivType::find(fullName), accessed);
  EXPECT_EQ(accessed->size(), sizeof(T));
}

TEST(TypeObject, EveryWayToATypeLeadsToTheSameObject) {
  expectType<TcamDbInfo>(TcamDbInfo::_fwkType(), "Hardware::Mirl::AradTcam::TcamDbInfo");
  expectType<Constants>(Constants().fwkType(), "Hardware::Mirl::AradTcam::Constants");
  expectType<Database>(_fwkType_Database(), "Hardware::Mirl::AradTcam::Database");
  expectType<PmfInstruction::Size>(PmfInstruction::_fwkType_Size(), "Hardware::Mirl::AradTcam::PmfInstruction::Size");
  expectType<TcamBankAllocationStatus>(_fwkType_TcamBankAllocationStatus(),
                                       "Hardware::Mirl::AradTcamDbMgr::TcamBankAllocationStatus");
  expectType<U8>(Kiv::Builtin<unsigned char>::_fwkType(), "U8");
  expectType<Kiv::String8>(Kiv::Builtin<Kiv::String8>::_fwkType(), "Kiv::String");
  expectType<Kiv::Name>(Kiv::Name::_fwkType(), "Kiv::Name");
  expectType<FapId>(FapId::_fwkType(), "Hardware::Mirl::FapId");
  expectType<TcamCounterFeature>(_fwkType_TcamCounterFeature(), "Hardware::Mirl::TcamCounterFeature");
  // Only the full name of a type is found: a namespace is no type, and the last part of a name is
  // not enough.
  EXPECT_FALSE(KivType::find("Hardware::Mirl::AradTcam"));
  EXPECT_FALSE(KivType::find("TcamDbInfo"));
}

TEST(TypeObject, ACountedObjectKnowsItsExactType) {
  // The pointers are held as their common base, so the name has to come from the object and not
  // from the pointer's type. A nested type gives only its last part, as TcamCmd does.
  std::pair<Kiv::Ptr<Kiv::PtrInterface>, char const*> const cases[] = {
      {udfConfigFactory({}, {}), "UdfConfig"},
      {udfStatusFactory({}, {}, {}), "UdfStatus"},
      {udfStatusDirFactory(), "UdfStatusDir"},
      {TcamQualifierTokenMap::token(), "TcamCmd"},
      {aradTcamDbMgrSmFactory(dbIpPacl, tcamBankRequestConfigFactory("c"), tcamBankRequestStatusFactory("s"),
                              tcamRequestDirFactory("r"), grantStatusFactory("g")),
       "AradTcamDbMgrSm"},
  };
  for (auto const& [object, name] : cases) EXPECT_EQ(object->fwkType()->name(), name);
}

TEST(TypeObject, EnumeratorsAreAttributesUnderTheirNames) {
  for (U32 number = 0; number < 176; ++number) {
    Kiv::Ptr<Kiv::KivAttr> const attr = typeOf<TcamQualifier>()->type_Attr()->attr(stringValue(TcamQualifier{number}));
    ASSERT_TRUE(attr) << number;
    EXPECT_EQ(attr->id(), static_cast<Kiv::AttributeId>(number));
  }
}

TEST(TypeObject, ALookUpAllocatesNothingAndCountsTwoReads) {
  KivType const& type = *typeOf<TcamDbInfo>();
  Kiv::KivAttr const& storage = *type.type_Attr()->findAttr("storage");
  // Read after the search above, so that only the one measured below is counted, once for the type
  // and once for the attribute.
  U32 const typeReads = type.readCount(), attrReads = storage.readCount();

  Kiv::AttributeId id = 0;
  EXPECT_EQ(Support::allocationsIn([&] { id = type.type_Attr()->findAttr("storage")->id(); }), 0U);
  EXPECT_EQ(id, 259);
  EXPECT_EQ(type.readCount(), typeReads + 1);
  EXPECT_EQ(storage.readCount(), attrReads + 1);
  // Empty, wrong case at the start or inside, and one letter short: a match needs the exact, whole
  // name.
  for (char const* const name : {"", "Storage", "stoRage", "storag"}) EXPECT_FALSE(type.type_Attr()->findAttr(name));
}

TEST(TypeObject, AnEntityNamesTheAttributesOfItsBase) {
  Kiv::Ptr<GrantStatus> const entity = grantStatusFactory("grants");
  for (char const* const name : {"hasNotificationActive", "name", "fullName", "parent"}) {
    EXPECT_EQ(entity->attributeString(entity->fwkType()->type_Attr()->attr(name)->id()), name);
  }
}

TEST(TypeObject, ANameIsGivenOnce) {
  using Taken = Kiv::NameInUseException;
  EXPECT_EQ(Support::raised<Taken>([] { KivType::typeNodeIs(typeOf<U16>(), "U8"); }), "U8");
  EXPECT_EQ(KivType::find("U8"), typeOf<U8>());

  // Stands alone, so that no shared type object gains or loses an attribute.
  Kiv::Ptr<Kiv::KivAttr> const scope = new Kiv::KivTypeAttr("T", nullptr);
  auto const define = [&](Kiv::AttributeId id) { return scope->attrIs("a", typeOf<U8>(), nullptr, nullptr, {}, id); };
  Kiv::Ptr<Kiv::KivAttr> const first = define(2);
  // The name decides, not the id: a second "a" is refused although it asks for 3 and not 2. The
  // text names the scope too.
  EXPECT_EQ(Support::raised<Taken>([&] { define(3); }), "T::a");
  EXPECT_EQ(scope->attrDel("a"), first);
  EXPECT_FALSE(scope->attrDel("a"));
  // Once removed, the name is free again and may take another id.
  define(3);
  EXPECT_EQ(scope->attr("a")->id(), 3);
}

}  // namespace
