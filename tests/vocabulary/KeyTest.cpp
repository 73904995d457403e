/*
 * Pins the hash of one request key to a fixed number.
 */
#include <AradTcam.h>
#include <AradUdfTypes.h>

#include <gtest/gtest.h>

namespace {

using namespace Hardware::Mirl;
using namespace Hardware::Mirl::AradTcam;

TEST(Key, RequestKeyHashesWithMurmurHash3) { EXPECT_EQ(TcamReqKey(FapId(2046), dbIpPacl).hash(), 0x98624323U); }

}  // namespace
