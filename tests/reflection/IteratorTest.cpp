/*
 * Exercises iterators over reflected collections: opened at the start or at a key, cloned, closed
 * by hand, or handed to an object they do not belong to. The tests change the collection or drop
 * its owner around an open iterator, then compare the keys that remain. The fixture reaches its
 * instructions through a reflected object and one attribute id, so the container itself is never
 * touched directly.
 */
#include <AradTcam.h>
#include <AradUdfTypes.h>

#include "Tool.h"

namespace Tool {
namespace {

using namespace Hardware::Mirl::AradTcam;
using Iterator = GenericIf::AttributeIteratorConst;

// Advances its own copy, so the caller's iterator keeps its place and can be checked again
// afterwards.
Texts rest(Iterator it) {
  Texts keys;
  for (; it; ++it) keys.push_back(text(it.key()));
  return keys;
}

class Instructions : public testing::Test {
 protected:
  Instructions() {
    // Added out of order, so the sorted texts expected below show a walk by key, not by insertion.
    for (char const* const name : {"d", "b", "a", "c"}) add(name);
  }
  void add(char const* name) { config->instructionIs(name, {}, {}, {}, {}, 0); }

  Kiv::Ptr<PmfInstructionConfig> config = pmfInstructionConfigFactory("config");
  Object object = reflect(config);
  Kiv::AttributeId const id = object->attributeId("instruction");
};

TEST_F(Instructions, AWalkGoesOnFromAMemberThatWasRemoved) {
  Iterator it = object->attributeIteratorKeyConst(id, reflect(Kiv::Name("b")));
  EXPECT_EQ(rest(it), (Texts{"'b'", "'c'", "'d'"}));
  config->instructionDel("b");
  config->instructionDel("c");
  add("bb");
  // The iterator still stands on the removed member and can read it.
  EXPECT_EQ(outcome(it.obj(), Op::read, "name"), "'b'");
  // After 'b' the next key is looked up in the present collection: 'bb' is new, 'c' is gone.
  EXPECT_EQ(rest(++it), (Texts{"'bb'", "'d'"}));
  EXPECT_FALSE(object->attributeIteratorKeyConst(id, reflect(Kiv::Name("b"))));
}

TEST_F(Instructions, AWalkKeepsItsOwnerAliveAndStaysAtItsEnd) {
  Iterator it = object->attributeIteratorConst(id);
  object->notifierIs(pmfInstructionConfigFactory("other"));
  object = nullptr;
  config = nullptr;
  EXPECT_EQ(rest(it), (Texts{"'a'", "'b'", "'c'", "'d'"}));

  // Four steps pass the members; the other two must leave the iterator at its end.
  for (int step = 0; step < 6; ++step) ++it;
  EXPECT_FALSE(it || it.key() || it.obj());
}

TEST_F(Instructions, AWalkMayBeClosedByHand) {
  Iterator const it = object->attributeIteratorConst(id);
  Iterator const copy(object, id, object->attributeIterator_iterClone(it));
  // Taken while both iterators are open, so closing one must give back exactly one reference.
  U32 const references = config->references();
  object->attributeIterator_iterDel(it);
  EXPECT_EQ(config->references(), references - 1);
  EXPECT_FALSE(it);
  EXPECT_EQ(rest(copy).size(), 4U);
  EXPECT_THROW(object->attributeIteratorConst(object->attributeId("name")), GenericIf::UnknownAttrException);
}

TEST(Iterator, IsLeftAloneByAnObjectThatLacksItsCollection) {
  auto const dbs = tcamDbStatusDirFactory("dbs");
  dbs->dbInfoIs(dbMpls)->actionIs(dp, {});
  Object const stranger = reflect(tcamRequestDirFactory("requests"));
  // The stranger has no attribute 271, its 259 is a scalar, and its 258 another collection.
  dbs->femInfoIs(dp, 1);
  for (Iterator const& it : {reflect(dbs->dbInfo(dbMpls))->attributeIteratorConst(271),
                             reflect(dbs)->attributeIteratorConst(259), reflect(dbs)->attributeIteratorConst(258)}) {
    EXPECT_FALSE(stranger->attributeIterator_nonNull(it) || stranger->attributeIterator_iterKey(it) ||
                 stranger->attributeIterator_iterObj(it) || stranger->attributeIterator_iterClone(it));
    stranger->attributeIterator_iterInc(it);
    stranger->attributeIterator_iterDel(it);
    // One member left means that the foreign object neither advanced nor closed the iterator.
    EXPECT_EQ(rest(it).size(), 1U) << it.attributeId();
  }
}

TEST(Iterator, OpensAtTheKeyAndNotAtItsHash) {
  auto const key = [](U8 offset) { return UdfKey(0, offset, 16, false, dbNone); };
  ASSERT_EQ(key(1).hash(), key(2).hash());
  auto const dir = udfStatusDirFactory();
  for (U8 const offset : {U8{1}, U8{3}, U8{5}}) dir->udfStatusIs(key(offset), {}, nullQualifier);

  Object const object = reflect(dir);
  auto const from = [&](U8 offset) {
    return rest(object->attributeIteratorKeyConst(object->attributeId("udfStatus"), reflect(key(offset))));
  };
  EXPECT_EQ(from(3), (Texts{text(reflect(key(3))), text(reflect(key(5)))}));
  // Offset 2 is not stored but shares its hash with offset 1, so a search by hash alone would find
  // a start.
  EXPECT_EQ(from(2), Texts{});
}

}  // namespace
}  // namespace Tool
