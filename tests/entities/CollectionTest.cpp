/*
 * Runs one script of reads, writes, removals and additions against the collections of several
 * entities, then tests the objects that some of them hold. The member pointers gathered by MEMBERS
 * pass through checkValues or checkObjects into checkCollection, which compares counts of
 * announcements, writes, reads and members after a step. The Child tests follow the link from a
 * member to its directory and the text raised when a member is asked for again with other
 * arguments. The Udf tests do the same for entries found by a structured key.
 */
#include <AradTcam.h>
#include <AradUdfTypes.h>

#include <gtest/gtest.h>

#include "support/Allocations.h"
#include "support/Listener.h"
#include "support/Raises.h"

namespace {

using namespace Hardware;
using namespace Hardware::Mirl;
using namespace Hardware::Mirl::AradTcam;
using Kiv::Name;
using Kiv::Ptr;
using Support::listen;
using Ids = std::vector<Kiv::AttributeId>;

// An announcement hands over the changed key as an untyped pointer. The cast is unchecked, so Key
// has to be the key type of the announcing collection, and the reference lasts no longer than the
// key behind it.
template <class Key>
Key const& as(void const* key) {
  return *static_cast<Key const*>(key);
}

// The named members of one collection. Those that differ in shape from one collection to the next are called through
// a lambda of the test.
template <class T, class Map, class KeyArgument>
struct Members {
  using Stored = typename Map::Stored;

  Kiv::AttributeId id;
  Stored (T::*get)(KeyArgument) const;
  Stored (T::*del)(KeyArgument);
  Stored (T::*delAt)(typename Map::Iterator&);
  void (T::*delAll)();
  void (T::*notify)(KeyArgument);
  Map const& (T::*map)() const;
};

// Map is deduced from `map` and KeyArgument from `notify`. The decltype parameters take no part in
// deduction, so an overloaded name such as dbInfoDel can be passed twice and is resolved against a
// type already known.
template <class T, class Map, class KeyArgument>
Members<T, Map, KeyArgument> members(Kiv::AttributeId id, Map const& (T::*map)() const, void (T::*notify)(KeyArgument),
                                     decltype(Members<T, Map, KeyArgument>::get) get,
                                     decltype(Members<T, Map, KeyArgument>::del) del,
                                     decltype(Members<T, Map, KeyArgument>::delAt) delAt, void (T::*delAll)()) {
  return {id, get, del, delAt, delAll, notify, map};
}

// `set` and `add` call cIs and newC for `key`; `set` returns what the reader must answer afterwards.
template <class T, class Map, class KeyArgument>
void checkCollection(Ptr<T> const& entity, Members<T, Map, KeyArgument> const& c, typename Map::Key const& key,
                     auto const& set, auto const& add) {
  SCOPED_TRACE(entity->attributeString(c.id));
  T& e = *entity;
  // A value-initialized Stored means no member; both get and del return it for a missing key.
  typename Map::Stored const absent{};
  auto const listener = listen(entity, [&](Kiv::AttributeId id, void const* changed) {
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(as<typename Map::Key>(changed), key);
  });
  // Announcements, writes, reads and members since the last call.
  auto effects = [&, writes = e.writeCount(), reads = e.readCount()]() mutable {
    // The baselines start at the present counters, so collections checked earlier on the same
    // entity do not show. Each exchange moves a baseline forward, so a call reports the difference
    // since the one before. Asking the map for its size is no read, or the next result would be
    // one too high.
    return testing::PrintToString(std::vector<std::size_t>{
        std::exchange(listener->heard, {}).size(), e.writeCount() - std::exchange(writes, e.writeCount()),
        e.readCount() - std::exchange(reads, e.readCount()), (e.*c.map)().size()});
  };

  // The one read comes from get. Deleting a missing key neither writes nor announces, and notify
  // announces without writing, hence 1, 0, 1, 0.
  EXPECT_EQ((e.*c.get)(key), absent);
  EXPECT_EQ((e.*c.del)(key), absent);
  (e.*c.notify)(key);
  EXPECT_EQ(effects(), "{ 1, 0, 1, 0 }");

  typename Map::Stored const member = set(e, key);
  EXPECT_EQ((e.*c.get)(key), member);
  EXPECT_EQ(effects(), "{ 1, 1, 1, 1 }");

  // Storing what is already there allocates nothing and is not announced. A collection of objects
  // still counts the call as a write, a collection of values does not.
  EXPECT_EQ(Support::allocationsIn([&] { set(e, key); }), 0U);
  EXPECT_EQ(effects(), Map::holdsObjects ? "{ 0, 1, 0, 1 }" : "{ 0, 0, 0, 1 }");

  EXPECT_EQ((e.*c.del)(key), member);
  EXPECT_EQ(effects(), "{ 1, 1, 0, 0 }");

  // newC puts the member in without an announcement and without counting a write; the number of
  // members alone goes up.
  add(e, key);
  EXPECT_EQ(effects(), "{ 0, 0, 0, 1 }");

  // The iterator has to survive the removal of its entry. A second deletion through it, and one
  // after stepping past the last entry, return the absent value and count nothing, so three calls
  // give one write and one announcement.
  auto it = (e.*c.map)().begin();
  EXPECT_EQ((e.*c.delAt)(it), it->value());
  EXPECT_EQ((e.*c.delAt)(it), absent);
  EXPECT_EQ((e.*c.delAt)(++it), absent);
  EXPECT_EQ(effects(), "{ 1, 1, 0, 0 }");

  add(e, key);
  (e.*c.delAll)();
  EXPECT_EQ(effects(), "{ 1, 1, 0, 0 }");
}

// For a collection of values, whose cIs and newC take `arguments`, the last of which is the value.
template <class T>
void checkValues(Ptr<T> const& entity, auto const& c, auto const& key, auto set, auto add, auto const&... arguments) {
  checkCollection(
      entity, c, key,
      [&](T& e, auto const&) {
        (e.*set)(arguments...);
        // The value is the last argument: index 0 for dbKeyInfoIs(info), index 1 for
        // qualifierIs(fid, info). std::tie merely refers to the arguments, and the deduced return
        // type makes the copy.
        return std::get<sizeof...(arguments) - 1>(std::tie(arguments...));
      },
      [&](T& e, auto const&) { (e.*add)(arguments...); });
}

// For a collection of objects, whose cIs and newC take the key and `arguments`.
template <class T>
void checkObjects(Ptr<T> const& entity, auto const& c, auto const& key, auto set, auto add, auto const&... arguments) {
  checkCollection(
      entity, c, key, [&](T& e, auto const& k) { return (e.*set)(k, arguments...); },
      [&](T& e, auto const& k) { (e.*add)(k, arguments...); });
}

// The name c##Del stands twice because it has two overloads, by key and by iterator.
#define MEMBERS(id, T, c) members(id, &T::c##Map, &T::c##Notify, &T::c, &T::c##Del, &T::c##Del, &T::c##DelAll)

TcamReqKey const key(FapId(3), dbMpls);
PmfCe const ce(dbMpls, fid);
PmfInstructionValue const extraction(PmfInstructionValue::fwd, -3, 4, true);
constexpr auto narrow = PmfInstruction::instruction16b;
constexpr auto wide = PmfInstruction::instruction32b;

TcamGrant grantWithId(U32 id) { return {key, id, "owner", allocSuccess, 1, {}, {}, {}}; }

TEST(Collection, EveryMemberOfEveryCollectionCountsAndAnnouncesAlike) {
  using Db = TcamDbInfo;
  auto const db = tcamDbInfoFactory("db", dbMpls);
  // The value carries its own key, 40, which has to match the key given to the check. For
  // qualifier and action the setter takes the key separately, so it is passed again as the first
  // argument.
  checkValues(db, MEMBERS(261, Db, dbKeyInfo), U8{40}, &Db::dbKeyInfoIs, &Db::newDbKeyInfo,
              DbKeyInfo(dbMpls, 40, 1, 'B'));
  checkValues(db, MEMBERS(270, Db, qualifier), fid, &Db::qualifierIs, &Db::newQualifier, fid,
              QualifierInfo(true, 1, 2, 3, 4, 5));
  checkValues(db, MEMBERS(271, Db, action), dp, &Db::actionIs, &Db::newAction, dp, ActionInfo(1, 2, true, false));

  using Dir = TcamDbStatusDir;
  auto const dir = tcamDbStatusDirFactory("dir");
  checkObjects(dir, MEMBERS(258, Dir, dbInfo), dbMpls, &Dir::dbInfoIs, &Dir::newDbInfo);
  // The default is a value like any other: storing it under a new key is a change.
  checkValues(dir, MEMBERS(259, Dir, femInfo), dp, &Dir::femInfoIs, &Dir::newFemInfo, dp, FemInfo());

  checkValues(tcamRequestDirFactory(""), MEMBERS(258, TcamRequestDir, request), key, &TcamRequestDir::requestIs,
              &TcamRequestDir::newRequest, TcamRequest(key, 1, 2, 3, {}, 0, {}, 0, {}));
  auto const grants = grantStatusFactory("grants");
  checkValues(grants, MEMBERS(258, GrantStatus, grant), key, &GrantStatus::grantIs, &GrantStatus::newGrant,
              grantWithId(1));
  checkValues(grants, MEMBERS(260, GrantStatus, udaInfo), Kbp::TcamBank(7), &GrantStatus::udaInfoIs,
              &GrantStatus::newUdaInfo, KbpTcamUdaInfo(dbMpls, 1, Kbp::TcamBank(7), Kbp::UdaBank(8)));

  using Qualifiers = TcamQualifierStatusDir;
  checkObjects(tcamQualifierStatusDirFactory(""), MEMBERS(258, Qualifiers, qualifierStatus), Name("q"),
               &Qualifiers::qualifierStatusIs, &Qualifiers::newQualifierStatus, 7U, true, U16{16});
  using Pmf = PmfInstructionConfig;
  checkObjects(pmfInstructionConfigFactory(""), MEMBERS(258, Pmf, instruction), Name("i"), &Pmf::instructionIs,
               &Pmf::newInstruction, Fennic::Fapmask(5), wide, ce, extraction, U8{9});
  checkObjects(udfConfigDirFactory(""), MEMBERS(258, UdfConfigDir, udf), ce, &UdfConfigDir::udfIs,
               &UdfConfigDir::newUdf, wide);
}

TEST(Collection, ADifferentValueOverwritesInPlace) {
  auto const grants = grantStatusFactory("grants");
  // newGrant is not counted as a write, which leaves grantIs as the single one. The entry fetched
  // beforehand shows the new value, so an overwrite keeps the entry and changes its content.
  auto const entry = grants->newGrant(grantWithId(1));
  auto const listener = listen(grants);
  grants->grantIs(grantWithId(2));
  EXPECT_EQ(entry->value(), grantWithId(2));
  EXPECT_EQ(listener->heard, Ids{258});
  EXPECT_EQ(grants->writeCount(), 1U);
}

TEST(Collection, RemovalReturnsWhatWasRemovedEvenIfAWatcherPutsTheKeyBack) {
  auto const grants = grantStatusFactory("grants");
  grants->grantIs(grantWithId(1));
  // The watcher ends its own recursion: its grantIs announces and calls it again, but the second
  // call stores an equal value, which changes nothing. grantDelAll also has to end although the
  // key it removes comes straight back.
  auto const listener = listen(grants, [&](auto...) { grants->grantIs(grantWithId(2)); });
  auto it = grants->grantMap().begin();
  EXPECT_EQ(grants->grantDel(it), grantWithId(1));
  grants->grantDelAll();
  EXPECT_EQ(grants->grant(key), grantWithId(2));
}

TEST(Collection, DelAllFollowsTheMapAndWhatWatchersDoToIt) {
  auto const config = pmfInstructionConfigFactory("pmf");
  auto const add = [&](Name const& name) { config->newInstruction(name, {}, narrow, ce, extraction, 0); };
  for (char const* name : {"d", "b", "f", "e"}) add(name);
  std::string order;
  // Names are visited in ascending order. At "b" the watcher adds "a" and "c" and deletes "e",
  // whose nested announcement gives "be". The walk then goes on behind "b" with "c", "d" and "f",
  // while "a" lies before its position and stays.
  auto const listener = listen(config, [&](Kiv::AttributeId, void const* name) {
    order += as<Name>(name);
    if (order != "b") return;
    add("a");
    add("c");
    config->instructionDel("e");
  });
  config->instructionDelAll();
  EXPECT_EQ(order, "becdf");
  ASSERT_EQ(config->instructionMap().size(), 1U);
  EXPECT_TRUE(config->instruction("a"));
  listener->action = nullptr;
}

TEST(Child, IsNamedAndTiedToItsParentExactlyWhileItIsAMember) {
  auto const dir = tcamDbStatusDirFactory("dir");
  Ptr<TcamDbInfo> child;
  std::vector<bool> hadParent;
  // The child is picked up at the first announcement, which finds the parent already set; at the
  // removal the link is already gone. Hence true, then false.
  auto const listener = listen(dir, [&](auto...) {
    if (!child) child = dir->dbInfo(dbIpPacl);
    hadParent.push_back(child->parent() == dir);
  });
  dir->dbInfoIs(dbIpPacl);
  EXPECT_EQ(child->fullName(), "dir/'dbIpPacl'");
  EXPECT_EQ(child->db(), dbIpPacl);
  EXPECT_EQ(child->parentAttrId(), 258);
  dir->dbInfoDel(dbIpPacl);
  EXPECT_EQ(hadParent, (std::vector{true, false}));

  // newDbInfo puts a second object under the same key, and the one it pushes out loses its parent.
  auto const replaced = dir->newDbInfo(Database{70});
  EXPECT_EQ(dir->newDbInfo(Database{70})->name(), "'Database(70)'");
  EXPECT_FALSE(replaced->parent());
}

// No Ptr holds the directory, so one that took and dropped a reference to itself would be deleted.
template <class T>
void checkUnowned(auto set, auto add, auto delAll, auto const&... arguments) {
  // `dir` lives on the stack. The last set leaves a child behind, so the destructor has to part
  // from one as well.
  T dir("dir");
  (dir.*set)(arguments...);
  EXPECT_TRUE((dir.*add)(arguments...)->fullName().view().starts_with("dir/"));
  (dir.*delAll)();
  (dir.*set)(arguments...);
}

TEST(Child, CanBeMadeByADirectoryThatHasNoOwnerYet) {
  using Dir = TcamDbStatusDir;
  checkUnowned<Dir>(&Dir::dbInfoIs, &Dir::newDbInfo, &Dir::dbInfoDelAll, dbMpls);
  using Qualifiers = TcamQualifierStatusDir;
  checkUnowned<Qualifiers>(&Qualifiers::qualifierStatusIs, &Qualifiers::newQualifierStatus,
                           &Qualifiers::qualifierStatusDelAll, Name("q"), 7U, true, U16{16});
  using Pmf = PmfInstructionConfig;
  checkUnowned<Pmf>(&Pmf::instructionIs, &Pmf::newInstruction, &Pmf::instructionDelAll, Name("i"), Fennic::Fapmask(5),
                    wide, ce, extraction, U8{9});

  Kiv::Dir anything("anything");
  EXPECT_EQ(anything.entryIs(Ptr<Kiv::Entity>(grantStatusFactory("grants")))->entity()->fullName(), "anything/grants");
}

std::string refusal(auto const& action) { return Support::raised<Kiv::NameInUseException>(action); }

// `wanted` is the argument of the refused call and `current` what the member holds: asking for 8
// where 7 is stored gives "8", "7".
std::string refusalText(std::string const& subject, std::string const& parameter, std::string_view wanted,
                        std::string_view current) {
  return "Reinstantiating the " + subject + " where constructor parameter attribute _" + parameter +
         " has a different value of " + std::string(wanted) + " than the current value of " + std::string(current) +
         " not allowed";
}

TEST(Child, OtherArgumentsAreRefusedAtTheFirstDifference) {
  auto const dir = tcamQualifierStatusDirFactory("dir");
  auto const status = dir->qualifierStatusIs("q", 7, true, 16);
  std::string const q = "entity with name 'q'";
  // This call differs in three arguments and the first alone is reported. The next two put one
  // more right each time, so the following argument is named.
  EXPECT_EQ(refusal([&] { dir->qualifierStatusIs("q", 8, false, 1); }), refusalText(q, "qualifierId", "8", "7"));
  EXPECT_EQ(refusal([&] { dir->qualifierStatusIs("q", 7, false, 1); }), refusalText(q, "isUdf", "False", "True"));
  EXPECT_EQ(refusal([&] { dir->qualifierStatusIs("q", 7, true, 1); }), refusalText(q, "qualifierSize", "1", "16"));
  // A comparison stops at the first difference, so the three refusals read one, two and three
  // attributes of the member. None of them counts as a write of the directory.
  EXPECT_EQ(status->readCount(), 1 + 2 + 3U);
  EXPECT_EQ(dir->writeCount(), 1U);
  EXPECT_EQ(dir->qualifierStatus("q"), status);

  auto const pmf = pmfInstructionConfigFactory("pmf");
  Fennic::Fapmask const chips(5);
  pmf->instructionIs("q", chips, wide, ce, extraction, 9);
  EXPECT_EQ(refusal([&] { pmf->instructionIs("q", {}, narrow, {}, {}, 0); }), refusalText(q, "fapSet", "0", "5"));
  EXPECT_EQ(refusal([&] { pmf->instructionIs("q", chips, narrow, {}, {}, 0); }),
            refusalText(q, "size", "'instruction16b'", "'instruction32b'"));
  EXPECT_EQ(refusal([&] { pmf->instructionIs("q", chips, wide, {}, {}, 0); }),
            refusalText(q, "ce", valueToStrep(PmfCe()), valueToStrep(ce)));
  EXPECT_EQ(refusal([&] { pmf->instructionIs("q", chips, wide, ce, {}, 0); }),
            refusalText(q, "value", valueToStrep(PmfInstructionValue()), valueToStrep(extraction)));
  EXPECT_EQ(refusal([&] { pmf->instructionIs("q", chips, wide, ce, extraction, 0); }),
            refusalText(q, "program", "0", "9"));
}

TEST(Udf, AConfigKeepsItsSizeAndItsFreeFlag) {
  auto const dir = udfConfigDirFactory("dir");
  auto const config = dir->udfIs(ce, wide);
  EXPECT_TRUE(config->free());
  config->freeIs(false);
  EXPECT_EQ(refusal([&] { dir->udfIs(ce, narrow); }),
            refusalText("pointer interface", "size", "'instruction16b'", "'instruction32b'"));
  EXPECT_EQ(dir->writeCount(), 1U);
  // `free` is no constructor argument: a matching call returns the existing config with the flag
  // as it was left and does not reset it.
  EXPECT_FALSE(dir->udfIs(ce, wide)->free());
}

TEST(Udf, AStatusDirectoryTellsApartKeysThatShareAHash) {
  auto const dir = udfStatusDirFactory();
  // The keys differ in the fourth argument alone, and that has to be enough to give each its own
  // status.
  UdfKey const high(1, 2, 16, false, dbMpls), low(1, 2, 16, true, dbMpls);
  auto const status = dir->udfStatusIs(high, extraction, fid);
  // The counter starts at 0 and is unsigned, so taking 1 away wraps round to 0xffffffff. The
  // counter under the other key is still 0.
  EXPECT_EQ(status->counterDec(1), 0xffffffffU);
  EXPECT_EQ(dir->udfStatusIs(low, {}, eei)->counter(), 0U);
  EXPECT_EQ(dir->udfStatusIs(high, extraction, fid), status);

  EXPECT_EQ(
      refusal([&] { dir->udfStatusIs(low, extraction, fid); }),
      refusalText("pointer interface", "instructValue", valueToStrep(extraction), valueToStrep(PmfInstructionValue())));
  EXPECT_EQ(refusal([&] { dir->udfStatusIs(low, {}, fid); }),
            refusalText("pointer interface", "qualId", "'fid'", "'eei'"));

  EXPECT_EQ(dir->udfStatusDel(high), status);
  EXPECT_FALSE(dir->udfStatus(high));
  EXPECT_TRUE(dir->udfStatus(low));
  dir->udfStatusDelAll();
  EXPECT_TRUE(dir->udfStatusMap().empty());
}

}  // namespace
