// Scalars, constructor parameters, derived attributes and the names of them all.
#include <AradTcam.h>
#include <AradTcamDbMgrTypes.h>
#include <AradUdfTypes.h>

#include <gtest/gtest.h>

#include <map>

#include "support/Allocations.h"
#include "support/Listener.h"
#include "support/Raises.h"

namespace {

using namespace Hardware;
using namespace Hardware::Mirl;
using namespace Hardware::Mirl::AradTcam;
using namespace Hardware::Mirl::AradTcamDbMgr;
using Kiv::Ptr;
using Ids = std::vector<Kiv::AttributeId>;

// Takes an entity whose attribute still has its `initial` value, and checks a set that changes
// nothing, one that does, and its repetition. The type_identity_t parameters keep V deduced from
// the getter and setter alone, so plain literals such as 0 or "" convert to it.
template <class T, class V>
void checkScalar(Ptr<T> const& entity, Kiv::AttributeId id, V (T::*get)() const, void (T::*set)(V),
                 std::type_identity_t<V> initial, std::type_identity_t<V> other) {
  SCOPED_TRACE(entity->attributeString(id));
  T& e = *entity;
  // The counts are compared as differences, which lets one entity go through many checks in a row.
  U32 const reads = e.readCount(), writes = e.writeCount();
  // Runs inside the setter, so it proves that the value is stored and the write counted before
  // listeners hear of it.
  auto const listener = Support::listen(entity, [&](auto...) {
    EXPECT_EQ((e.*get)(), other);
    EXPECT_EQ(e.writeCount(), writes + 1);
  });

  EXPECT_EQ((e.*get)(), initial);
  // Setting the value already held must not allocate, and the checks below show that it is neither
  // counted nor announced.
  EXPECT_EQ(Support::allocationsIn([&] { (e.*set)(initial); }), 0U);
  (e.*set)(other);
  (e.*set)(other);
  // Of three sets, just the first one to `other` is heard and counted.
  EXPECT_EQ(listener->heard, Ids{id});
  EXPECT_EQ(e.writeCount(), writes + 1);
  // One read is the check of `initial` above, the other is the listener's; setters add none.
  EXPECT_EQ(e.readCount(), reads + 2);
}

TEST(Scalar, AChangeIsStoredCountedAndAnnouncedAndAnythingElseIsNot) {
  using Db = TcamDbInfo;
  auto const db = tcamDbInfoFactory("db", dbMpls);
  checkScalar(db, 259, &Db::storage, &Db::storageIs, dbInternal, dbNimb);
  checkScalar(db, 260, &Db::profileIndex, &Db::profileIndexIs, 0, 200);
  checkScalar(db, 262, &Db::andBits, &Db::andBitsIs, U4(0), U4(2));
  checkScalar(db, 263, &Db::orBits, &Db::orBitsIs, U4(0), U4(15));
  checkScalar(db, 265, &Db::keySize, &Db::keySizeIs, dbKeySize80, dbKeySize320);
  checkScalar(db, 266, &Db::reservedBank, &Db::reservedBankIs, 0, 0x8000);
  checkScalar(db, 267, &Db::ownerBits, &Db::ownerBitsIs, ownerBitsPmf, ownerBitsVtt);
  checkScalar(db, 269, &Db::primaryDb, &Db::primaryDbIs, dbNone, Database{70});
  checkScalar(db, 272, &Db::kbpKpu, &Db::kbpKpuIs, Kbp::Kpu(0), Kbp::Kpu(4));

  checkScalar(tcamDbStatusDirFactory(""), 260, &TcamDbStatusDir::pmfProfile, &TcamDbStatusDir::pmfProfileIs, "", "x");
  checkScalar(tcamRequestDirFactory(""), 259, &TcamRequestDir::tcamKeyVersion, &TcamRequestDir::tcamKeyVersionIs,
              VaqTcam::TcamKeyVersion(0), VaqTcam::TcamKeyVersion(1));
  checkScalar(Ptr(new TcamQualifierStatus("", 1, true, 2)), 260, &TcamQualifierStatus::udfQualifierType,
              &TcamQualifierStatus::udfQualifierTypeIs, nullQualifier, fid);
  checkScalar(tcamBankRequestConfigFactory(""), 258, &TcamBankRequestConfig::reqCount,
              &TcamBankRequestConfig::reqCountIs, 0, 3);

  using Status = TcamBankRequestStatus;
  auto const status = tcamBankRequestStatusFactory("status");
  checkScalar(status, 258, &Status::tcamBankAllocationStatus, &Status::tcamBankAllocationStatusIs, tcamBankNotAllocated,
              tcamBankAllocated);
  checkScalar(status, 259, &Status::count, &Status::countIs, 0, 7);
  // Here 0 is the change, as the bank starts out at 255.
  checkScalar(status, 261, &Status::bankId, &Status::bankIdIs, 255, 0);
}

// Unlike a setter, these count a read for each call, even if the value stays, and no write when it
// changes.
TEST(Scalar, IncAndDecWrapAndCountAsReads) {
  auto const config = tcamBankRequestConfigFactory("config");
  auto const listener = Support::listen(config);
  // From 0, one less wraps to 0xffffffff; three more then wrap back to 2. Adding 0 in between
  // changes nothing and so is not announced, which leaves two ids heard.
  EXPECT_EQ(config->reqCountDec(1), 0xffffffffU);
  EXPECT_EQ(config->reqCountInc(0), 0xffffffffU);
  EXPECT_EQ(config->reqCountInc(3), 2U);
  EXPECT_EQ(listener->heard, (Ids{258, 258}));
  EXPECT_EQ(config->readCount(), 3U);
  EXPECT_EQ(config->writeCount(), 0U);
}

TEST(Parameter, ReadsBackAndCountsARead) {
  Ptr const config = new TcamQualifierConfig("q", qualifierSignal, 1, 2, 3, 4);
  EXPECT_EQ(std::tuple(config->qualifierType(), config->offsetBase(), config->offset(), config->length(),
                       config->qualifierFlags()),
            std::tuple(qualifierSignal, 1U, U16{2}, 3U, 4U));
  // One read for each of the five getters; asking for the count does not add to it.
  EXPECT_EQ(config->readCount(), 5U);
}

TEST(TcamDbInfo, PrefixFollowsAndBitsAndRefusesWhatIsNoMask) {
  // Maps andBits to prefixLen and prefixBits for orBits 13, binary 1101. The ones in andBits must
  // fill it from the bottom; they are cut off orBits, and the rest is the prefix. With andBits 3,
  // two bits go, leaving length 2 and 1101 >> 2 = 3. A value with a gap, such as 5, or with a zero
  // at the bottom, such as 2, raises.
  std::map<int, std::pair<U32, U32>> const prefixes = {
      {0, {4, 13}}, {1, {3, 6}}, {3, {2, 3}}, {7, {1, 1}}, {15, {0, 0}}};
  auto const db = tcamDbInfoFactory("db", dbMpls);
  db->orBitsIs(U4(13));
  db->prefixBits();
  // One prefixBits() counts two reads. This is checked ahead of the loop, whose own calls would
  // add to the count.
  EXPECT_EQ(db->readCount(), 2U);
  for (int bits = 0; bits < 16; ++bits) {
    db->andBitsIs(U4(bits));
    if (prefixes.contains(bits)) {
      EXPECT_EQ(std::pair(db->prefixLen(), db->prefixBits()), prefixes.at(bits));
    } else {
      EXPECT_EQ(Support::raised([&] { db->prefixLen(); }), "Unexpected andBits!");
      EXPECT_EQ(Support::raised([&] { db->prefixBits(); }), "Unexpected andBits!");
    }
  }
}

TEST(TcamDbInfo, CounterBitComesFromTheFirstActionThatIsSet) {
  auto const db = tcamDbInfoFactory("db", dbMpls);
  // An action with nothing but default values counts as not set, so the answer is -1.
  db->actionIs(counterA, {});
  EXPECT_EQ(db->cntrLsb(), -1);
  // The actions are tried as counterA, counterB, ace_pointer, whatever order they were stored in:
  // each one stored below takes over from the one before, though that is still there.
  db->actionIs(ace_pointer, {0, 200, false, false});
  EXPECT_EQ(db->cntrLsb(), 200);
  db->actionIs(counterB, {5, 2, false, false});
  EXPECT_EQ(db->cntrLsb(), 2);
  // The flag alone makes this action count as set. Its bit 0 is a real answer, which is why "none"
  // has to be -1.
  db->actionIs(counterA, {0, 0, false, true});
  EXPECT_EQ(db->cntrLsb(), 0);
  // Twelve reads for four calls: three each, even in the last call, where the first action already
  // decides.
  EXPECT_EQ(db->readCount(), 4 * 3U);
}

TEST(TcamDbInfo, OnlyTheWidestKeyNeedsTwoBanks) {
  auto const db = tcamDbInfoFactory("db", dbMpls);
  // The invalid size is no error here; it gets one bank like the smaller keys.
  for (DbKeySize const size : {dbKeySize80, dbKeySize160, dbKeySizeInvalid, dbKeySize320}) {
    db->keySizeIs(size);
    EXPECT_EQ(db->banksNeeded(), size == dbKeySize320 ? 2U : 1U);
  }
}

TEST(TcamDbStatusDir, CounterFeatures) {
  auto const dir = tcamDbStatusDirFactory("dir");
  std::map<U32, std::vector<U32>> databases;
  for (U32 db = 0; db < 70; ++db) databases[dir->dbToCounterFeature(Database{db})].push_back(db);
  EXPECT_EQ(databases[1], (std::vector<U32>{5, 6, 7, 8, 33, 34}));
  EXPECT_EQ(databases[2], (std::vector<U32>{12, 13, 25}));
  // 6 + 3 + 61 make up all 70 databases, so no feature but 0, 1 and 2 is given to any of them.
  EXPECT_EQ(databases[0].size(), 61U);
  EXPECT_EQ(dir->readCount(), 0U);
}

TEST(GrantStatus, FreeBanksAreTheLowTwelveThatNoGrantForTheChipHolds) {
  auto const grants = grantStatusFactory("grants");
  auto const grant = [&](int chip, TcamAllocationResult result, U16 banks) {
    // The chip is part of the key, so grants for different chips stand side by side and none
    // replaces another.
    grants->grantIs({{FapId(chip), dbMpls}, 1, "", result, banks, {}, {}, {}});
  };
  auto const freeBanks = [&] {
    return std::vector{grants->numFreeBanks(FapId(1)), grants->numFreeBanks(FapId(2)), grants->numFreeBanks(FapId(3)),
                       grants->numFreeBanks(FapId(FapId::any))};
  };
  grant(1, allocSuccess, 0xf003);
  grant(2, hwError, 0x0004);
  // Chip 1 holds banks 0 and 1, as the top four bits of 0xf003 lie outside the twelve: 10 are
  // free. Chip 2 holds bank 2 even though its result is hwError, and chip 3 holds none. Asking for
  // `any` joins all grants: banks 0 to 2 are held, 9 are free.
  EXPECT_EQ(freeBanks(), (std::vector<U32>{10, 11, 12, 9}));
  grant(FapId::any, allocSuccess, 0x0801);
  // A grant for `any` takes banks 0 and 11 from every chip. Chip 1 already held bank 0, which
  // counts once, so it drops by one to 9, while chips 2 and 3 lose two. For `any`, banks 0, 1, 2
  // and 11 are held, which leaves 8.
  EXPECT_EQ(freeBanks(), (std::vector<U32>{9, 9, 10, 8}));
  EXPECT_EQ(grants->readCount(), 0U);
}

TEST(Entity, NamesItsOwnAttributesAndLeavesOtherIdsToTheFramework) {
  // The names stand in the order of their ids, from 258 up without a gap. The "null" in the last
  // row is therefore the name of id 260, between count and bankId.
  std::pair<Ptr<Kiv::Entity>, char const*> const cases[] = {
      {tcamDbInfoFactory("", dbNone),
       "db storage profileIndex dbKeyInfo andBits orBits banksNeeded keySize reservedBank ownerBits cntrLsb primaryDb "
       "qualifier action kbpKpu prefixLen prefixBits "},
      {new TcamQualifierConfig("", qualifierNone, 0, 0, 0, 0),
       "qualifierType offsetBase offset length qualifierFlags "},
      {new TcamQualifierStatus("", 0, false, 0), "qualifierId isUdf udfQualifierType qualifierSize "},
      {tcamDbStatusDirFactory(""), "dbInfo femInfo pmfProfile dbToCounterFeature "},
      {tcamQualifierStatusDirFactory(""), "qualifierStatus "},
      {tcamRequestDirFactory(""), "request tcamKeyVersion "},
      {grantStatusFactory(""), "grant numFreeBanks udaInfo "},
      {pmfInstructionFactory("", {}, {}, {}, {}, 0), "fapSet programAny size ce value program "},
      {pmfInstructionConfigFactory(""), "instruction "},
      {udfConfigDirFactory(""), "udf "},
      {tcamBankRequestConfigFactory(""), "reqCount "},
      {tcamBankRequestStatusFactory(""), "tcamBankAllocationStatus count null bankId "},
  };
  for (auto const& [entity, expected] : cases) {
    std::string names;
    // The qualified call skips the entity's own override and gives the framework's name. The loop
    // stops at the first id where both agree, so an attribute left unnamed cuts the list short and
    // fails the comparison.
    for (Kiv::AttributeId id = 258; entity->attributeString(id) != entity->Entity::attributeString(id); ++id) {
      names.append(entity->attributeString(id)).append(" ");
    }
    EXPECT_EQ(names, expected);
    // The negative id, which the log uses for removals, does not get the attribute's name.
    EXPECT_EQ(entity->attributeString(-258), "AttributeId(-258)");
  }
}

}  // namespace
