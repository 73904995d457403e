// The order of the checks, and the places where a type departs from the others.
#include <AradTcam.h>
#include <AradTcamDbMgrSm.h>
#include <AradUdfTypes.h>

#include "Tool.h"

namespace Tool {
namespace {

using namespace Hardware::Mirl;
using namespace AradTcam;
using namespace AradTcamDbMgr;
using Kiv::Name;
using Kiv::typeOf;

// The parameter type turns a plain literal into a U8; reflected as an int it would fail the type
// check.
Object u8(U8 number) { return reflect(number); }

template <class T>
std::string made(GenericIf::List arguments) {
  return outcome([&] { return make(typeOf<T>(), arguments); });
}

template <class T>
std::string parsed(Kiv::String8 const& form) {
  return outcome([&] { return typeOf<T>()->genericIf(form, false); });
}

TEST(ArgumentList, IsCheckedForPresenceThenTypeThenSurplusThenRange) {
  Object const db = reflect(dbNone);
  Object const key = reflect('A');
  // The missing key is reported although 32 is already out of range.
  EXPECT_EQ(made<DbKeyInfo>({db, u8(32), u8(2)}), "type: key");
  // The null second argument is named before the wrong type of the third and the surplus fifth.
  EXPECT_EQ(made<DbKeyInfo>({db, nullptr, db, key, key}), "type: programId");
  EXPECT_EQ(made<DbKeyInfo>({db, u8(32), db, key, key}), "type: Database");
  // Surplus comes before range: 32 is too large here as well.
  EXPECT_EQ(made<DbKeyInfo>({db, u8(32), u8(2), key, key}), "surplus: DbKeyInfo");
  EXPECT_EQ(made<DbKeyInfo>({db, u8(32), u8(2), key}),
            "range: DbKeyInfo::programId < 0 or > DbKeyInfo::maxProgramId not allowed");
  // 31 is the highest programId accepted, so the check moves on to the key, where '@' lies just
  // below 'A'.
  EXPECT_EQ(made<DbKeyInfo>({db, u8(31), u8(1), reflect('@')}),
            "range: DbKeyInfo::key < 'A or > DbKeyInfo::maxKey not allowed");
  EXPECT_EQ(made<DbProfileIndex>({u8(48)}), "48");
  EXPECT_TRUE(made<DbProfileIndex>({u8(49)}).starts_with("range: DbProfileIndex::value"));
  EXPECT_EQ(made<FemInfo>({u8(17)}), "range: FemInfo::femId < FemInfo::min or > FemInfo::invalid not allowed");
  // The type takes no arguments, so even a null one is too many.
  EXPECT_EQ(made<Constants>({nullptr}), "surplus: Constants");

  // Neither a null pointer nor an object of another type passes for an argument list.
  for (Object const& notAList : {Object(), db}) {
    EXPECT_EQ(outcome([&] { return typeOf<FemInfo>()->genericIf(notAList.get(), false); }),
              "type: Kiv::GenericIf::List_");
  }
}

// The limits are 16, 28 and 7. With 17, 29 and 8 all three counts are too large and the first is
// named; once it fits, the second is.
TEST(ArgumentList, OfARequestNamesTheFirstCountThatIsTooLarge) {
  auto const request = [](U32 banks, U32 tcamBanks, U32 lsnBanks) {
    return made<TcamRequest>({reflect(TcamReqKey()), reflect(U32{1}), reflect(AradBankMap()), reflect(banks),
                              reflect(Hardware::Kbp::TcamBankMap()), reflect(tcamBanks),
                              reflect(Hardware::Kbp::LsnBankMap()), reflect(lsnBanks),
                              reflect(VaqTcam::TcamKeyVersion())});
  };
  EXPECT_TRUE(request(16, 28, 7).starts_with("Value("));
  EXPECT_TRUE(request(17, 29, 8).starts_with("range: TcamRequest::numBanks "));
  EXPECT_TRUE(request(16, 29, 8).starts_with("range: TcamRequest::numKbpTcamBanks "));
  // As a signed number ~0U would be -1 and slip under the limit.
  EXPECT_TRUE(request(16, 28, ~0U).starts_with("range: TcamRequest::numKbpLsnBanks "));
}

TEST(ArgumentList, IfEmptyGivesTheDefaultOfAValueOnly) {
  // An empty list yields the default value 16, whereas the entities below insist on their first
  // argument.
  EXPECT_EQ(made<FemInfo>({}), "16");
  EXPECT_EQ(make(typeOf<UdfKey>(), {})->as<UdfKey>().length(), 16);
  EXPECT_EQ(made<UdfConfig>({}), "type: ce");
  EXPECT_EQ(made<GrantStatus>({}), "type: name");
}

TEST(TypeObject, RefusesTheFormsThatItsTypeLacks) {
  std::string const refused = "refused: Hardware::Mirl::AradTcam::";
  std::string const fromList = " cannot be created from an argument list";
  EXPECT_EQ(made<Database>({}), refused + "Database" + fromList);
  EXPECT_EQ(made<TcamQualifierConfig>({}), refused + "TcamQualifierConfig" + fromList);
  EXPECT_EQ(made<TcamQualifierStatus>({}), refused + "TcamQualifierStatus" + fromList);
  EXPECT_EQ(made<TcamQualifierTokenMap::TcamCmd>({}), refused + "TcamQualifierTokenMap::TcamCmd" + fromList);
  // The cast picks the overload for an untyped pointer, since genericIf also takes a list or a
  // text.
  EXPECT_THROW(typeOf<GrantStatus>()->genericIf(static_cast<void const*>(nullptr), false), Kiv::InternalException);
  EXPECT_THROW(typeOf<PmfCe>()->genericIf_(nullptr, false), Kiv::InternalException);
}

TEST(Record, ComparesAndChangesOnlyItsCopy) {
  TcamGrant const original;
  Object const grant = reflect(original);
  auto const equals = [&](Object const& other) {
    return outcome([&] { return grant->attributeOp({0, Op::equals}, other); });
  };
  // Changes the copy inside the object. The map 7 has three bits set, which gives the 3 banks read
  // next, while the original stays as it was.
  ask(grant, Op::write, "allocation", {}, reflect(AradBankMap(7)));
  EXPECT_EQ(outcome(grant, Op::read, "numBanks", list()), "3");
  EXPECT_EQ(equals(reflect(original)), "False");
  EXPECT_EQ(equals(nullptr), "type: kivOpArg");
  EXPECT_EQ(equals(reflect(TcamRequest())), "type: TcamRequest");

  // Putting the original value back makes the two equal again.
  Kiv::dynamicCast<Kiv::GenericIfValue<TcamGrant>>(grant)->valIs(original);
  EXPECT_EQ(equals(reflect(original)), "True");
  // A negative code does not modify.
  EXPECT_EQ(outcome(reflect(original, true), Op::OpId{-1}, "owner"), "op -1: owner");
}

TEST(Record, HashIsAFieldOfTwoAndAFunctionOfTwo) {
  // Without a list the hash is read as a field; with an empty list, as below, it is called as a
  // function.
  EXPECT_EQ(ask(reflect(AradBankMap(0x8001)), Op::read, "hash")->as<U16>(), 0x8001);
  // The database fills the upper half and the qualifier the lower: 5 << 16 | 3 is 0x50003.
  EXPECT_EQ(ask(reflect(PmfCe(Database{5}, TcamQualifier{3})), Op::read, "hash")->as<U32>(), 0x50003U);
  EXPECT_EQ(ask(reflect(TcamReqKey()), Op::read, "hash", list())->as<U32>(), TcamReqKey().hash());
  // Database 1 ends up at bit 24; the length of 16 leaves no trace in the hash.
  EXPECT_EQ(ask(reflect(UdfKey(0, 0, 16, false, Database{1})), Op::read, "hash", list())->as<U32>(), 1U << 24);
}

TEST(Enumeration, AnswersEveryRequestWithAWritableCopy) {
  Object const unnamed = reflect(DbStorage{7}, true);
  // The object is const and the request a write, yet neither matters: the new value is ignored and
  // the answer holds 7 as before.
  Object const answer = ask(unnamed, Op::write, "value", list(), reflect(dbExternal));
  EXPECT_FALSE(answer->isConst());
  EXPECT_EQ(answer->as<DbStorage>(), 7U);
  EXPECT_EQ(unnamed->as<DbStorage>(), 7U);
  EXPECT_EQ(outcome([] { return reflect(PmfInstruction::Size{})->attributeOp({0, Op::equals}); }), "unknown: Size");
}

TEST(TokenTable, IsAlwaysHandedOutConstAndCannotBeChanged) {
  Object const table = reflect(TcamQualifierTokenMap::token());
  // The map object is writable, but the table read from it is not.
  EXPECT_TRUE(ask(reflect(TcamQualifierTokenMap()), Op::read, "token")->isConst());
  EXPECT_TRUE(ask(table, Op::read, "singleton")->isConst());
  EXPECT_EQ(outcome(table, Op::read, "cmd", reflect(ipv4_sip)), "'src-ip'");
  // The null qualifier has an empty token instead of raising an error.
  EXPECT_EQ(outcome(table, Op::read, "cmd", reflect(nullQualifier)), "''");
  // The operation itself is unsupported; a refusal for constness would start with "const: ".
  EXPECT_EQ(outcome(table, Op::write, "cmd"), "op 128: cmd");
  EXPECT_EQ(outcome(table, Op::remove, "cmd"), "op 129: cmd");
}

TEST(Entity, CountsAReadOnlyWhereItsAccessorWould) {
  auto const dir = tcamDbStatusDirFactory("dir");
  auto const status = tcamBankRequestStatusFactory("status");
  Object const key = reflect(dbMpls);
  // Asking whether or how often something is there leaves the read count alone, unlike fetching it
  // below.
  for (Op::OpId const opId : {Op::contains, Op::count, Op::changeCount}) ask(reflect(dir), opId, "dbInfo", key);
  ask(reflect(status), Op::read, "null");
  EXPECT_EQ(dir->readCount() + status->readCount(), 0U);

  ask(reflect(dir), Op::read, "dbInfo", key);
  ask(reflect(status), Op::read, "bankId");
  EXPECT_EQ(dir->readCount(), 1U);
  EXPECT_EQ(status->readCount(), 1U);
}

TEST(Entity, FindsOrCreatesAChildOnceAllArgumentsHavePassed) {
  auto const dir = tcamQualifierStatusDirFactory("dir");
  auto const write = [&](GenericIf::List arguments) {
    return outcome(reflect(dir), Op::write, "qualifierStatus", {}, list(arguments));
  };
  Object const name = reflect(Name("child"));
  Object const id = reflect(U32{7});
  Object const size = reflect(U16{16});
  EXPECT_EQ(write({name}), "type: qualifierId");
  EXPECT_EQ(write({name, id, reflect(false), size, size}), "surplus: qualifierStatus");
  // Both requests failed before the entity was touched.
  EXPECT_EQ(dir->writeCount(), 0U);

  std::string const child = write({name, id, reflect(false), size});
  // Equal arguments find the first child again; a differing flag under the same name is a
  // conflict.
  EXPECT_EQ(write({name, id, reflect(false), size}), child);
  EXPECT_EQ(write({name, id, reflect(true), size}), "name in use");

  Object const found = reflect(dir->qualifierStatus("child"));
  EXPECT_EQ(text(found), child);
  EXPECT_EQ(outcome(found, Op::read, "fullName"), "'dir/child'");
  EXPECT_EQ(ask(found, Op::read, "parent")->voidPtrIs(typeOf<Kiv::Entity>()), dir.get());
}

TEST(Entity, NamesADatabaseItselfWhereItsConstructorTakesAName) {
  Object const dir = reflect(tcamDbStatusDirFactory("dir"));
  Object const name = reflect(Name("child"));
  Object const db = reflect(dbMpls);
  // The constructor starts with the database, so a leading Name is a type error.
  EXPECT_EQ(outcome(dir, Op::write, "dbInfo", {}, list({name, db})), "type: Name");
  // The key is part of the argument list and must not be given as an index too.
  EXPECT_EQ(outcome(dir, Op::write, "dbInfo", db, list({db})), "index: dbInfo");
  // The quotes belong to the name itself, which is built from the text of the database.
  EXPECT_EQ(ask(ask(dir, Op::write, "dbInfo", {}, list({db})), Op::read, "name")->as<Name>().view(), "'dbMpls'");
  EXPECT_EQ(made<TcamDbInfo>({name}), "type: db");
}

TEST(Instance, OfAnotherTypeIsNoInstance) {
  auto const dir = udfStatusDirFactory();
  auto const config = udfConfigFactory({}, {});
  EXPECT_EQ(outcome(typeOf<GrantStatus>()->genericIf_(dir.get(), false), Op::count, "grant"), noInstance);

  auto const object = Kiv::dynamicCast<Kiv::GenericIfPtrInterface>(reflect(config));
  // An entity of another type is not taken, and the object also releases config, leaving just the
  // test's reference.
  object->objIs(dir.get());
  EXPECT_EQ(config->references(), 1U);
  // Arguments are checked before the instance: the missing value is reported first, and the lack
  // of an instance shows once a value is given.
  EXPECT_EQ(outcome(object, Op::write, "free"), "type: free");
  EXPECT_EQ(outcome(object, Op::write, "free", {}, reflect(false)), noInstance);
  // With the right instance back, the same write goes through.
  object->objIs(config.get());
  ask(object, Op::write, "free", {}, reflect(false));
  EXPECT_FALSE(config->free());
}

TEST(Reference, FindsOnlyALivingObjectOfTheRightType) {
  auto dir = tcamRequestDirFactory("dir");
  Kiv::String8 const reference = reflect(dir)->strRep();
  std::string const form(reference.view());
  // The text does not keep the object alive, so the count is back to one.
  EXPECT_EQ(dir->references(), 1U);
  EXPECT_EQ(parsed<Kiv::Entity>(reference), form);
  // The object is found in spite of the trailing x, as the message shows the form without it; its
  // type is what fails.
  EXPECT_EQ(parsed<GrantStatus>(Kiv::String8(form + "x")),
            "range: cannot convert " + form + " to Hardware::Mirl::AradTcam::GrantStatus");
  // Covers empty, cut off, negative, zero and malformed forms, and a number too large for 64 bits.
  // Each has to end in a range error.
  for (char const* const wrong : {"", "Ref(", "Ref(-1)", "Ref(0)", "Ref(99999999999999999999)", "Nope", "0x1234"}) {
    EXPECT_TRUE(parsed<TcamRequestDir>(wrong).starts_with("range: ")) << wrong;
  }

  // The successor is likely to have the same address.
  dir = nullptr;
  dir = tcamRequestDirFactory("dir");
  // The text must tell the two objects apart even at one address, or an old reference would reach
  // the successor.
  EXPECT_NE(text(reflect(dir)), form);
  EXPECT_EQ(parsed<TcamRequestDir>(reference), "range: no such object: " + form);
}

class Manager : public testing::Test {
 protected:
  Kiv::Ptr<TcamBankRequestStatus> status = tcamBankRequestStatusFactory("status");
  Kiv::Ptr<TcamRequestDir> requests = tcamRequestDirFactory("requests");
  // Needs status and requests to be built first. The config and the grants are held here alone.
  GenericIf::List arguments{reflect(dbMpls), reflect(tcamBankRequestConfigFactory("config")), reflect(status),
                            reflect(requests), reflect(grantStatusFactory("grants"))};
};

TEST_F(Manager, RefusesAMissingEntityAfterASurplusArgument) {
  Texts const names{"tcamDb", "appTcamRequest", "appTcamStatus", "aradTcamRequest", "tcamGrantStatus"};
  // Starts at 1 because the first argument is a database value, not an entity.
  for (std::size_t i = 1; i < names.size(); ++i) {
    // Two ways to pass nothing: no object, or an object of the right type without an instance.
    for (Object const& nothing : {Object(), arguments[i]->type()->genericIf_(nullptr, false)}) {
      GenericIf::List faulty = arguments;
      faulty[i] = nothing;
      EXPECT_EQ(made<AradTcamDbMgrSm>(faulty), "type: " + names[i]);
      faulty.push_back(nullptr);
      // The extra argument changes the error, so the count is checked before a missing entity is
      // reported.
      EXPECT_EQ(made<AradTcamDbMgrSm>(faulty), "surplus: AradTcamDbMgrSm");
    }
  }
  // The wrong type in second place is reported before the arguments missing after it.
  EXPECT_EQ(made<AradTcamDbMgrSm>({arguments[0], arguments[2]}), "type: TcamBankRequestStatus");
}

TEST_F(Manager, StoresSilentlyAndRunsHandlersEvenIfConst) {
  Object const manager = make(typeOf<AradTcamDbMgrSm>(), arguments);
  for (char const* const name : {"appTcamRequest", "tcamGrantStatus"})
    EXPECT_TRUE(ask(manager, Op::read, name)->isConst());
  for (char const* const name : {"appTcamStatus", "aradTcamRequest"})
    EXPECT_FALSE(ask(manager, Op::read, name)->isConst());
  EXPECT_EQ(manager->voidPtrIs(typeOf<Kiv::PtrInterface>()), manager->voidPtrIs(manager->type()));
  // The manager is reference counted but no entity, so this conversion has to fail.
  EXPECT_THROW(manager->voidPtrIs(typeOf<Kiv::Entity>()), GenericIf::TypeException);
  EXPECT_EQ(outcome(manager, Op::read, "hasNotificationActive"), "True");
  // Id 143 has no attribute, so the error carries the name of the type.
  EXPECT_EQ(outcome([&] { return manager->attributeOp({143, Op::read}, list()); }), "unknown: AradTcamDbMgrSm");

  ask(manager, Op::write, "bankRequestId", {}, reflect(U32{41}));
  // Setting the id through reflection stores it without a write to either entity.
  EXPECT_EQ(requests->writeCount() + status->writeCount(), 0U);
  // Finds the manager again by its reference text and runs the handler, which passes the stored 41
  // on to the request directory.
  ask(manager->type()->genericIf(manager->strRep(), true), Op::read, "doAllocateTcamBank", list());
  EXPECT_EQ(requests->request({FapId(FapId::any), dbMpls}).requestId(), 41U);
}

}  // namespace
}  // namespace Tool
