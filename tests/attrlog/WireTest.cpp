/*
 * Pins down the exact bytes that changes to entities put on the wire, and what the output buffer
 * keeps when messages fail or are given up. message() builds the expected bytes as hex from
 * hand-written fields; expectWritten() compares them with everything waiting in the rig's buffer
 * and then empties it, so each check sees one change alone. The rows of the big table share one
 * scene and run in order, as later rows use children and entity numbers that earlier ones made.
 * The last test drives a bare Out and compares what is left with whole frames.
 */
#include <gtest/gtest.h>

#include "attrlog/Rig.h"
#include "support/Scene.h"

namespace {

using namespace Support;
namespace Kbp = Hardware::Kbp;

// The length, header and tokens around a payload, spelled out by hand. Blanks are for the reader.
std::string message(U32 entity, S32 id, U32 content, std::string body) {
  // The blanks must go before the length is worked out, which takes two hex digits for a byte.
  std::erase(body, ' ');
  // The length leaves out its own four bytes. The 24 are 8 for the entity, 4 for the id, 1, 4, 4
  // for `content`, 2 single bytes before the body and 1 behind it. The body "00000002" adds 4,
  // which gives 0000001c. A negative id goes out in two's complement: -261 becomes fffffefb.
  return Kiv::format("%08zx %08x00000000 %08x 01 00000000 %08x 00 01 %s 03", 24 + body.size() / 2, entity,
                     static_cast<U32>(id), content, body.c_str())
      .c_str();
}

void expectWritten(Rig const& rig, std::string expected) {
  std::erase(expected, ' ');
  EXPECT_EQ(hex(rig.out->bytes()), expected);
  rig.take();
}

TEST(Wire, EveryKindOfChange) {
  Rig const rig;
  Scene const s;
  for (auto const& entity : s.entities()) entity->kivNboAttrLogSaIs(live, 0, rig.out, nullptr)->kivOnInit();
  // Entity numbers rise in steps of four. The children that rows make later carry on behind 40,
  // with 0x2c, 0x30 and 0x34, so another order of the rows that make them would change the
  // expected bytes.
  enum : U32 {
    db = 4,
    dbs = 8,
    qualifier = 16,
    qualifiers = 20,
    requests = 24,
    grants = 28,
    instructions = 36,
    udfs = 40
  };
  TcamReqKey const key(FapId(2046), dbIpPacl);

  struct Case {
    std::function<void()> change;
    U32 entity;
    S32 id;
    char const* body;
    U32 content = 0;
  };
  // `content` is 151 just in the four rows whose call makes a child. A row expects one message
  // even where it makes two calls: the child that dbInfoDel() returns is changed once more, and
  // that change must no longer be written.
  Case const cases[] = {
      {[&] { s.db->storageIs(dbNimb); }, db, 259, "00000002"},
      {[&] { s.db->profileIndexIs(48); }, db, 260, "30"},
      {[&] {
         s.db->dbKeyInfoIs({dbMpls, 5, 1, 'D'});
       },
       db, 261, "00000019 05 01 44"},
      {[&] { s.db->dbKeyInfoDel(5); }, db, -261, "05"},
      {[&] { s.db->andBitsIs(U4(7)); }, db, 262, "07"},
      {[&] { s.db->orBitsIs(U4(15)); }, db, 263, "0f"},
      {[&] { s.db->keySizeIs(dbKeySize320); }, db, 265, "00000003"},
      {[&] { s.db->reservedBankIs(0x8001); }, db, 266, "8001"},
      {[&] { s.db->ownerBitsIs(ownerBitsFlp); }, db, 267, "00000001"},
      {[&] { s.db->primaryDbIs(dbPdpTunnel); }, db, 269, "00000041"},
      {[&] {
         s.db->qualifierIs(in_port_ip6, {true, 2, 3, 4, 5, 6});
       },
       db, 270, "0000000c 01 02 03 04 05 06"},
      {[&] { s.db->qualifierDel(in_port_ip6); }, db, -270, "0000000c"},
      {[&] {
         s.db->actionIs(counterA, {7, 1, false, true});
       },
       db, 271, "00000009 07 01 00 01"},
      {[&] { s.db->kbpKpuIs(Kbp::Kpu(4)); }, db, 272, "04"},
      {[&] { s.qualifier->udfQualifierTypeIs(fid); }, qualifier, 260, "00000007"},
      {[&] { s.dbs->dbInfoIs(dbIpPacl); }, dbs, 258, "00000005 0000002c00000000", 151},
      {[&] { s.dbs->dbInfo(dbIpPacl)->orBitsIs(U4(1)); }, 0x2c, 263, "01"},
      {[&] { s.dbs->dbInfoDel(dbIpPacl)->orBitsIs(U4(2)); }, dbs, -258, "00000005"},
      {[&] { s.dbs->femInfoIs(femDrop, 3); }, dbs, 259, "00000018 03"},
      {[&] { s.dbs->pmfProfileIs("ab"); }, dbs, 260, "00000002 00000000 6162"},
      {[&] { s.dbs->pmfProfileIs(""); }, dbs, 260, "00000000 00000000"},
      {[&] { s.qualifiers->qualifierStatusIs("q", 7, true, 16); }, qualifiers, 258,
       "0000000171 00000007 01 0010 0000003000000000", 151},
      {[&] { s.qualifiers->qualifierStatusDel("q"); }, qualifiers, -258, "0000000171"},
      {[&] {
         // The key takes six bytes, 2046 as 07fe and the database as 00000005. The last member,
         // left at its default, is written as 00000001, not as zero.
         s.requests->requestIs({key, 9, 0x20, 1, Kbp::TcamBankMap(2), 3, Kbp::LsnBankMap(4), 5, {}});
       },
       requests, 258, "07fe00000005 00000009 0020 00000001 00000002 00000003 04 00000005 00000001"},
      {[&] { s.requests->requestDel(key); }, requests, -258, "07fe00000005"},
      {[&] { s.requests->tcamKeyVersionIs(VaqTcam::TcamKeyVersion(2)); }, requests, 259, "00000002"},
      {[&] {
         s.grants->grantIs({key, 9, "o", hwError, 0x20, {}, {}, {}});
       },
       grants, 258, "07fe00000005 00000009 000000016f 00000003 0020 00000000 00 00000001"},
      {[&] {
         s.grants->udaInfoIs({dbMpls, 9, Kbp::TcamBank(7), Kbp::UdaBank(248)});
       },
       grants, 260, "00000019 00000009 07 00f8"},
      {[&] { s.grants->udaInfoDel(Kbp::TcamBank(7)); }, grants, -260, "07"},
      {[&] {
         // The value's -3 takes a single byte, fd, followed by 10 for 16 and 01 for true. The new
         // child's number, 0x34, ends the body.
         s.instructions->instructionIs("i", Fennic::Fapmask(5), PmfInstruction::instruction32b, {dbMpls, fid},
                                       {PmfInstructionValue::fwd, -3, 16, true}, 9);
       },
       instructions, 258, "0000000169 0000000000000005 00000001 0000001900000007 00000006fd1001 09 0000003400000000",
       151},
      {[&] {
         s.udfs->udfIs({dbMpls, fid}, PmfInstruction::instruction32b)->freeIs(false);
       },
       udfs, 258, "0000001900000007 00000001", 151},
      {[&] {
         s.udfs->udfDel({dbMpls, fid});
       },
       udfs, -258, "0000001900000007"},
      {[&] { s.grants->kivNboAttrLogSa(rig.out)->sendTransactionMarker(260, Sa::transactionEnd, 0); }, grants, 137,
       "00000104 02 00000000"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.body);
    c.change();
    expectWritten(rig, message(c.entity, c.id, c.content, c.body));
  }
}

TEST(Wire, NewEntity) {
  Rig const rig;
  auto const config = rig.attach(Scene().config);
  config->doSerializeOrphan();
  // The body carries the type's name behind its length, 0x2d for 45 characters, then the entity's
  // name and the constructor parameters, with `offset` in two bytes. It ends in the number 4 given
  // to the new entity; the message itself is addressed to entity 1.
  expectWritten(rig, message(1, 136, 0,
                             "01 0000002d" + hex("Hardware::Mirl::AradTcam::TcamQualifierConfig") + "03 00000006" +
                                 hex("config") + "00000002 00000001 0002 00000003 00000004 04 0000000400000000"));
  EXPECT_TRUE(config->flowOut());
}

TEST(Wire, AMessageThatFailsLeavesNothing) {
  Rig rig;
  auto const grants = grantStatusFactory("grants");
  rig.attach(grants);
  // The text alone has maxFrameSize characters, so the fields around it surely push the message
  // over the limit.
  grants->grantIs({{}, 1, Kiv::String8(std::string(maxFrameSize, 'x')), allocSuccess, {}, {}, {}, {}});
  EXPECT_EQ(rig.failure, "message too long for the attribute log");
  // Had any part of the failed message stayed in the buffer, take() would not return this change
  // alone.
  grants->udaInfoIs({});
  EXPECT_EQ(rig.take(), Lines{"260"});
}

TEST(Wire, GivingUpWhatHasNotBegunKeepsTheRestOfTheMessageInProgress) {
  auto const text = [](char const* said) { return frame(controlEntityId, failureMessage, Kiv::String8(said)); };
  std::string const a = text("first"), b = text("second"), c = text("third");
  std::string const all = a + b + c;
  // How much is taken at a time. Whenever nothing is waiting, the three messages are written anew; `more` writes them
  // again behind what waits, which moves that to the front of the buffer and gives up what was taken.
  constexpr std::size_t more = ~std::size_t{0};
  // Each `kept` is the untaken rest of the message that was cut into, or empty if the taking
  // stopped between two messages. With {3, a.size()}, a.size() + 3 bytes are gone, which ends
  // three bytes into the second message. In {a.size() + 1, all.size()} the second amount is more
  // than what waits, and just empties the buffer.
  std::pair<std::vector<std::size_t>, std::string> const cases[] = {
      {{}, ""},
      {{2}, a.substr(2)},
      {{a.size()}, ""},
      {{a.size() + 3}, b.substr(3)},
      {{3, a.size()}, b.substr(3)},
      {{3, 0, 0}, a.substr(3)},
      {{a.size() + b.size() + 1}, c.substr(1)},
      {{a.size() + 1, all.size()}, ""},
      {{a.size() + 1, all.size(), 2}, a.substr(2)},
      {{3, more}, a.substr(3)},
      {{3, more, a.size()}, b.substr(3)},
      {{a.size() + 1, more, more, all.size()}, b.substr(1)},
      {{a.size(), more, 2}, b.substr(2)},
  };
  for (auto const& [takes, kept] : cases) {
    Ptr<Out> const out = new Out;
    for (std::size_t const count : takes) {
      if (out->bytes().empty() || count == more) out->putBytes(all);
      if (count != more) out->consume(count);
    }
    // Gives dropUnbegun() three whole messages to discard where the takes left nothing, or where
    // there were none.
    if (out->bytes().empty()) out->putBytes(all);
    // This header has to go too, or it would stand between the kept bytes and the "last" message.
    out->nextHeaderIs({controlEntityId, failureMessage});  // left half written
    out->dropUnbegun();
    writeMessage(out, {controlEntityId, failureMessage}, [&] { out << Kiv::String8("last"); });
    EXPECT_EQ(hex(out->bytes()), hex(kept + text("last"))) << takes.size() << " takes, keeping " << kept.size();
  }
}

}  // namespace
