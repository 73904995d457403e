/*
 * Makes entities through their type objects, from a name alone or from the bytes of an attribute
 * log, and checks what each way accepts. The table of known types drives the first two tests, so a
 * type added there is expected to refuse until it is listed here. The other tests build messages
 * by hand and send them through fromLog(), which also checks that nothing was left unread.
 */
#include <AradTcam.h>

#include <Kiv/KivType.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "registry/loading/KnownTypes.h"
#include "support/Allocations.h"
#include "support/Raises.h"

namespace {

using namespace Hardware::Mirl::AradTcam;
using namespace std::string_literals;
using Kiv::KivType;
using Kiv::typeOf;
using Support::raised;

// The name "e", then the arguments.
std::string message(std::string const& arguments) { return "\0\0\0\1e"s + arguments; }

// If newEntity raises, the checks are skipped and the exception goes on to the caller, which the
// failure tests rely on.
Kiv::Ptr<Kiv::Entity> fromLog(KivType const* type, std::string bytes) {
  Kiv::Ptr<Kiv::NboAttrLog::In> const in = new Kiv::NboAttrLog::In(bytes);
  Kiv::Ptr<Kiv::Entity> entity = type->newEntity(in, 0, 0, nullptr);
  EXPECT_EQ(entity->name(), "e");
  EXPECT_EQ(entity->fwkType(), type);
  // One reference means that only the returned pointer holds the entity, so nothing else has kept
  // one.
  EXPECT_EQ(entity->references(), 1U);
  EXPECT_EQ(in->unread(), 0U);
  return entity;
}

template <class T>
Kiv::Ptr<T> fromLog(std::string const& arguments) {
  return Kiv::dynamicCast<T>(fromLog(typeOf<T>(), message(arguments)));
}

// Each enumerator takes four bytes, the high ones first, hence three zeros before each variable
// byte. With eight bytes in front and four at the end that makes 28, or 33 once message() has
// added the name.
std::string instruction(char size = 1, char db = 2, char qualifier = 3, char header = 4) {
  std::string const high(3, '\0');
  // The first literal holds zeros and needs its s suffix, or it would end after one byte. The last
  // one holds none.
  return "\x80\0\0\0\0\0\0\1"s + high + size + high + db + high + qualifier + high + header + "\xfe\x10\1\x09";
}

bool isAmong(KivType const* type, std::initializer_list<std::string_view> names) {
  return std::ranges::count(names, type->name().view()) != 0;
}

TEST(NewEntity, OnlyTheListedTypesAreMadeByName) {
  for (Known::Type const& known : Known::types) {
    KivType const* const type = KivType::find(known.fullName);
    if (isAmong(type, {"TcamDbStatusDir", "TcamQualifierStatusDir", "TcamRequestDir", "GrantStatus",
                       "PmfInstructionConfig", "TcamBankRequestConfig", "TcamBankRequestStatus"})) {
      Kiv::Ptr<Kiv::Entity> const entity = type->newEntity("e", nullptr);
      EXPECT_EQ(entity->fwkType(), type);
      EXPECT_EQ(entity->fullName(), "e");
      EXPECT_NE(type->newEntity("e", nullptr), entity);
    } else {
      EXPECT_EQ(raised<Kiv::InternalException>([&] { type->newEntity("e", nullptr); }),
                known.fullName + " cannot be created by name"s);
    }
  }
}

TEST(NewEntity, OnlyReplicatedTypesAreMadeFromALog) {
  for (Known::Type const& known : Known::types) {
    KivType const* const type = KivType::find(known.fullName);
    if (isAmong(type, {"TcamDbStatusDir", "TcamQualifierStatusDir", "TcamRequestDir", "GrantStatus",
                       "PmfInstructionConfig", "UdfConfigDir"})) {
      fromLog(type, message(""));
    } else if (!isAmong(type, {"TcamDbInfo", "TcamQualifierConfig", "TcamQualifierStatus", "PmfInstruction"})) {
      // The four types excepted above read arguments after the name, so for them this message is
      // merely too short, which is another error.
      EXPECT_EQ(raised<Kiv::InternalException>([&] { fromLog(type, message("")); }),
                known.fullName + " cannot be created from an attribute log"s);
    }
  }
}

TEST(NewEntity, ArgumentsAreReadInOrderAndInFullWidth) {
  EXPECT_EQ(fromLog<TcamDbInfo>("\0\0\0\x41"s)->db(), dbPdpTunnel);

  auto const config = fromLog<TcamQualifierConfig>("\0\0\0\2\1\2\3\4\xff\xff\0\0\0\7\xff\xff\xff\xfe"s);
  EXPECT_EQ(config->qualifierType(), qualifierSignal);
  EXPECT_EQ(config->offsetBase(), 0x01020304U);
  EXPECT_EQ(config->offset(), 0xffff);
  EXPECT_EQ(config->length(), 7U);
  EXPECT_EQ(config->qualifierFlags(), 0xfffffffeU);

  auto const status = fromLog<TcamQualifierStatus>("\0\0\1\0\1\0\x20"s);
  EXPECT_EQ(status->qualifierId(), 256U);
  EXPECT_TRUE(status->isUdf());
  EXPECT_EQ(status->qualifierSize(), 32);
  // The message has no bytes for this one, so it keeps its starting value.
  EXPECT_EQ(status->udfQualifierType(), nullQualifier);

  auto const made = fromLog<PmfInstruction>(instruction());
  EXPECT_EQ(made->fapSet().value(), 0x8000000000000001U);
  EXPECT_EQ(made->size(), PmfInstruction::instruction32b);
  EXPECT_EQ(made->ce(), PmfCe(Database{2}, TcamQualifier{3}));
  EXPECT_EQ(made->value(), PmfInstructionValue(PmfInstructionValue::header4, -2, 16, true));
  EXPECT_EQ(made->program(), 9);
}

TEST(NewEntity, ABadOrShortMessageCreatesNothing) {
  struct Case {
    KivType const* type;
    std::string bytes;
    char const* error;
  };
  // The first six are complete but have one value out of range, such as 0x42 = 66 where 65 is
  // still a database, or 0xb0 = 176 where 175 is still a qualifier.
  std::vector<Case> cases = {
      {typeOf<TcamDbInfo>(), message("\0\0\0\x42"s), "Database"},
      {typeOf<TcamQualifierConfig>(), message("\0\0\0\3"s + std::string(14, '\0')), "TcamQualifierType"},
      {typeOf<PmfInstruction>(), message(instruction(2)), "PmfInstruction::Size"},
      {typeOf<PmfInstruction>(), message(instruction(1, 66)), "Database"},
      {typeOf<PmfInstruction>(), message(instruction(1, 2, '\xb0')), "TcamQualifier"},
      {typeOf<PmfInstruction>(), message(instruction(1, 2, 3, 8)), "PmfInstructionValue::Header"},
  };
  std::string const whole = message(instruction());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    cases.push_back({typeOf<PmfInstruction>(), whole.substr(0, size), "premature end of message"});
  }
  for (Case const& bad : cases) {
    std::size_t const before = Support::allocatedBytes();
    EXPECT_EQ(raised([&] { fromLog(bad.type, bad.bytes); }), bad.error);
    // The text returned by raised() is gone after the statement above, so a difference here is
    // memory that the failed creation still holds.
    EXPECT_EQ(Support::allocatedBytes(), before) << bad.error;
  }
}

}  // namespace
