/*
 * Checks that TcamCmd::singleton() and TcamQualifierTokenMap::token() reach the same mutable
 * table, that a missing qualifier reads as an empty token, and that deletion returns the old one.
 */
#include <AradTcam.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace Hardware::Mirl::AradTcam;
using TcamCmd = TcamQualifierTokenMap::TcamCmd;

TEST(TokenTable, IsFilledOnceAndSharedByEveryone) {
  std::map<TcamQualifier, Kiv::String8> original;
  std::set<Kiv::String8> tokens;
  for (auto const& [qualifier, token] : TcamCmd::singleton()->cmdMap()) {
    original[qualifier] = token;
    tokens.insert(token);
  }
  EXPECT_EQ(original.size(), 33U);
  EXPECT_EQ(tokens.size(), 25U);

  auto const table = TcamQualifierTokenMap::token();
  EXPECT_EQ(table->cmd(ipv4_sip), "src-ip");
  EXPECT_EQ(table->cmd(fid), "");
  table->cmdIs(ipv4_sip, "source");
  table->cmdIs(fid, "fid");
  // The 33 initial entries plus fid; ipv4_sip was overwritten, not added.
  EXPECT_EQ(table->cmdMap().size(), 34U);
  EXPECT_EQ(table->cmdDel(ipv4_sip), "source");
  EXPECT_EQ(table->cmdDel(ipv4_sip), "");
  EXPECT_EQ(table->cmdDel(sa_0), "src-mac");
  EXPECT_EQ(table->cmd(sa_32), "src-mac");

  table->cmdDelAll();
  EXPECT_TRUE(TcamCmd::singleton()->cmdMap().empty());
  // The table outlives this test, so its entries are restored for whatever runs next.
  for (auto const& [qualifier, token] : original) table->cmdIs(qualifier, token);
}

}  // namespace
