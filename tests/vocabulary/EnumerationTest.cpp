/*
 * Checks that each listed enumeration converts between number, name and quoted text form without
 * loss, and that a value without a name is refused. The first test hands check() a type's name,
 * its two lookup functions and the expected count and hash; check() walks a range of numbers and
 * gathers the named ones into one list to compare with both. The second test covers names that
 * nearly match.
 */
#include <AradTcam.h>
#include <AradTcamDbMgrTypes.h>

#include <gtest/gtest.h>

#include <sstream>

#include "support/Raises.h"

namespace {

using namespace Hardware::Mirl::AradTcam;
using namespace Hardware::Mirl::AradTcamDbMgr;
using Kiv::String8;
using Support::raised;

// Numbers and names are shared with other processes, so `fingerprint`, the hash of "0=first 1=second ", pins them all.
template <class E>
void check(std::string const& type, E (*byNumber)(U32), E (*byName)(String8), U32 count, U32 fingerprint) {
  SCOPED_TRACE(type);
  // An error from strepToValue() names the type without its scope: "PmfInstructionValue::Header"
  // becomes "Header". Without a colon, rfind() gives npos, and npos + 1 wraps to 0, which keeps
  // the whole name.
  std::string const shortType = type.substr(type.rfind(':') + 1);
  std::string list;
  U32 named = 0;
  for (S32 number = -1; number < 200; ++number) {
    auto const value = static_cast<E>(number);
    std::string const name(stringValue(value));
    EXPECT_EQ((std::ostringstream() << value).str(), name);
    EXPECT_EQ(valueToStrep(value).view(), "'" + name + "'");

    // A value without a name prints as its type and number, "DbStorage(199)" for instance; this is
    // how the loop tells the two kinds apart.
    if (name == type + "(" + std::to_string(number) + ")") {
      EXPECT_EQ(raised([&] { byNumber(value); }), type);
      EXPECT_EQ(raised([&] { Kiv::strepToValue<E>(valueToStrep(value)); }), shortType);
    } else {
      EXPECT_EQ(byNumber(value), value);
      EXPECT_EQ(byName(String8(name)), value);
      EXPECT_EQ(Kiv::strepToValue<E>(valueToStrep(value)), value);
      list += std::to_string(number) + "=" + name + " ";
      ++named;
    }
  }
  // The count tells a lost or added value from a mere renaming, which only the hash shows.
  EXPECT_EQ(named, count);
  EXPECT_EQ(String8(list).hash(), fingerprint) << list;
}

TEST(Enumeration, NamesAndNumbersConvertBothWaysAndNothingElseDoes) {
  using Value = PmfInstructionValue;
  check("Database", DatabaseInstance, DatabaseInstance, 66, 0x02f99ff1);
  check("TcamQualifier", TcamQualifierInstance, TcamQualifierInstance, 176, 0x7b9c153b);
  check("TcamAction", TcamActionInstance, TcamActionInstance, 54, 0xd53e86e2);
  check("DbStorage", DbStorageInstance, DbStorageInstance, 3, 0xd487fa2c);
  check("DbKeySize", DbKeySizeInstance, DbKeySizeInstance, 4, 0x21e06b8c);
  check("TcamAllocationResult", TcamAllocationResultInstance, TcamAllocationResultInstance, 4, 0xcf6995a4);
  check("FwdHdrOffsetIndex", FwdHdrOffsetIndexInstance, FwdHdrOffsetIndexInstance, 7, 0x4f706d97);
  check("OwnerBits", OwnerBitsInstance, OwnerBitsInstance, 4, 0x0f0e049d);
  check("TcamQualifierType", TcamQualifierTypeInstance, TcamQualifierTypeInstance, 3, 0x975fdcc7);
  check("PmfInstructionValue::Header", Value::HeaderInstance, Value::HeaderInstance, 8, 0xbdde4072);
  check("PmfInstruction::Size", PmfInstruction::SizeInstance, PmfInstruction::SizeInstance, 2, 0xb60a2eea);
  check("TcamBankAllocationStatus", TcamBankAllocationStatusInstance, TcamBankAllocationStatusInstance, 3, 0xcd5dfe29);
}

TEST(Enumeration, ANameMustMatchExactly) {
  for (char const* name : {"", "dbinternal", " dbInternal", "'dbInternal'", "dbIntern", "dbInternal2"}) {
    EXPECT_EQ(raised([&] { DbStorageInstance(name); }), "DbStorage") << name;
  }
}

}  // namespace
