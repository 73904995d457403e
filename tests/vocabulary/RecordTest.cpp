/*
 * Checks the record types in their two external forms, the text that valueToStrep() writes and the
 * bytes that travel through Out and In, and then the order, hashes and summaries of some of them.
 * Most tests go through a few helpers: text() and bytesOf() build input, parse() and read() turn
 * it into a value, and parseError() and readError() return the message raised instead. check()
 * covers both forms of a value and leaves the bytes to checkWire(), which can also be used alone
 * where the text does not round-trip.
 */
#include <AradTcam.h>
#include <AradUdfTypes.h>

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/Raises.h"

namespace {

using namespace Hardware::Kbp;
using namespace Hardware::Mirl::AradTcam;
using Hardware::Mirl::FapId;
using Kiv::String8;
using Support::raised;
using VaqTcam::TcamKeyVersion;

// This must equal what raised() returns for a call that raises nothing, or the EXPECT_NE checks
// against it would pass without testing anything.
constexpr char const* nothing = "(nothing raised)";

// `fields` is the inside of the braces, already quoted. The result can itself be a field of an
// outer record, as the key is in a request.
std::string text(std::string const& type, std::string const& fields) {
  return "Value('Hardware::Mirl::AradTcam::" + type + "', ** {" + fields + "})";
}

template <class T>
T parse(std::string const& form) {
  return Kiv::strepToValue<T>(String8(form));
}

template <class T>
std::string parseError(std::string const& form) {
  return raised([&] { parse<T>(form); });
}

// Blanks only separate the fields for the reader.
std::vector<char> bytesOf(std::string hex) {
  // Digits are taken in pairs, so "07 fe" gives the two bytes 7 and 254. A lone last digit would
  // become a byte of its own.
  std::erase(hex, ' ');
  std::vector<char> bytes;
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
  }
  return bytes;
}

template <class T>
T read(std::vector<char> bytes) {
  Kiv::NboAttrLog::In in(bytes);
  T const value(&in, Kiv::StreamBogon());
  // The value must use up its input exactly. If the constructor raises, this line is not reached,
  // so input meant to fail may end anywhere.
  EXPECT_EQ(in.unread(), 0U);
  return value;
}

template <class T>
std::string readError(std::string const& hex) {
  return raised([&] { read<T>(bytesOf(hex)); });
}

// Writes the value, compares the bytes, reads them back, and then tries damaged input. With an
// empty `hex` neither loop runs, which is what a stateless type needs.
template <class T>
void checkWire(T const& value, std::string const& hex) {
  std::vector<char> const bytes = bytesOf(hex);
  Kiv::Ptr<Kiv::NboAttrLog::Out> const out = new Kiv::NboAttrLog::Out;
  out << value;
  // The size is passed along because the bytes hold zeros, at which a plain C string would end.
  EXPECT_EQ(out->bytes(), std::string_view(bytes.data(), bytes.size()));
  EXPECT_EQ(read<T>(bytes), value);

  // Starts with no bytes at all and stops one short of the full message, so every proper prefix
  // must fail, and with the same message.
  for (auto cut = bytes.begin(); cut != bytes.end(); ++cut) {
    EXPECT_EQ(raised([&] { read<T>({bytes.begin(), cut}); }), "premature end of message");
  }
  // Equality overlooks no field: a changed byte makes another value, or none.
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::vector<char> changed = bytes;
    changed[at] ^= 1;
    // read() would not do here: it also demands that nothing is left over, which a changed string
    // length need not satisfy.
    Kiv::NboAttrLog::In in(changed);
    // A byte that the reader refuses counts as a pass, because the text from raised() is dropped
    // and the comparison never happens.
    raised([&] { EXPECT_NE(T(&in, Kiv::StreamBogon()), value) << "byte " << at; });
  }
}

template <class T>
void check(T const& value, std::string const& form, std::string const& hex) {
  SCOPED_TRACE(form);
  EXPECT_EQ(valueToStrep(value).view(), form);
  EXPECT_EQ((std::ostringstream() << value).str(), form);
  EXPECT_EQ(parse<T>(form), value);

  // The rest of the text lies just beyond `end`, where the parser must not look.
  String8 const whole(form);
  // A "Value" form is cut at every length. A bare number is tried only as empty text, since a
  // shortened one is still a number: "32769" cut by a digit reads as 3276.
  for (std::size_t length = 0; length < (form.starts_with("Value") ? form.size() : 1); ++length) {
    auto it = whole.begin();
    EXPECT_NE(raised([&] { T(it, {whole, length}); }), nothing) << length;
    EXPECT_LE(it.index(), length);
  }
  checkWire(value, hex);
}

// `request` and `grant` below are built from this key, so it has to be defined before them.
TcamReqKey const key(FapId(2046), dbIpPacl);
TcamRequest const request(key, 0x01020304, 0x30, 16, TcamBankMap(0xabcdef0), 28, LsnBankMap(0x7f), 7,
                          TcamKeyVersion(9));
// The quote in the owner is there for the text form, which has to escape it; the wire form carries
// it as it is.
TcamGrant const grant(key, 17, "a'b", noFreeBanks, 0x8001, TcamBankMap(0x1c), LsnBankMap(0x0f), TcamKeyVersion(2));

TEST(Record, TextAndWireFormsHoldTheFieldsInOrderAndRefuseEveryTruncation) {
  std::string const keyText = text("TcamReqKey", "'fapId': 2046, 'db': 'dbIpPacl'");
  // Numbers travel with the high byte first: 2046 is 07fe in two bytes, and the enumeration takes
  // four.
  check(key, keyText, "07fe 00000005");
  check(AradBankMap(0x8001), "32769", "8001");
  check(DbProfileIndex(48), "48", "30");
  check(FemInfo(15), "15", "0f");
  check(request,
        text("TcamRequest", "'tcamReqKey': " + keyText +
                                ", 'requestId': 16909060, 'inUse': 48, 'numBanks': 16, 'kbpTcamInUse': 180150000, "
                                "'numKbpTcamBanks': 28, 'kbpLsnInUse': 127, 'numKbpLsnBanks': 7, 'tcamKeyVersion': 9"),
        "07fe00000005 01020304 0030 00000010 0abcdef0 0000001c 7f 00000007 00000009");
  // The owner travels as a four-byte length, 00000003, and then its characters 61 27 62, with no
  // terminator.
  check(grant,
        text("TcamGrant", "'tcamReqKey': " + keyText +
                              ", 'requestId': 17, 'owner': 'a\\'b', 'errorCode': 'noFreeBanks', 'allocation': 32769, "
                              "'kbpTcamAllocation': 28, 'kbpLsnAllocation': 15, 'tcamKeyVersion': 2"),
        "07fe00000005 00000011 00000003612762 00000001 8001 0000001c 0f 00000002");
  check(QualifierInfo(true, 2, 3, 4, 5, 255),
        text("QualifierInfo", "'second': True, 'keyMsb': 2, 'keyLsb': 3, 'lostBits': 4, 'qualMsb': 5, 'qualLsb': 255"),
        "01 02 03 04 05 ff");
  check(ActionInfo(9, 8, false, true),
        text("ActionInfo", "'actionMsb': 9, 'actionLsb': 8, 'sdkAction': False, 'isFem': True"), "09 08 00 01");
  check(DbKeyInfo(dbVTT0, 31, 1, 'D'), text("DbKeyInfo", "'db': 'dbVTT0', 'programId': 31, 'cycle': 1, 'key': 68"),
        "00000001 1f 01 44");
  check(KbpTcamUdaInfo(dbPdpTunnel, 6, TcamBank(32), UdaBank(248)),
        text("KbpTcamUdaInfo", "'db': 'dbPdpTunnel', 'requestId': 6, 'tcam': 32, 'uda': 248"),
        "00000041 00000006 20 00f8");
  check(PmfCe(dbMpls, ipv4_sip), text("PmfCe", "'db': 'dbMpls', 'qualifier': 'ipv4_sip'"), "00000019 0000002a");
  // The offset is a signed byte, so -3 travels as fd.
  check(PmfInstructionValue(PmfInstructionValue::fwd, -3, 4, true),
        text("PmfInstructionValue", "'header': 'fwd', 'offset': -3, 'length': 4, 'nibbleOffset': True"),
        "00000006 fd 04 01");
  check(UdfKey(1, 200, 3, true, dbIpQos),
        text("UdfKey", "'baseHdr': 1, 'offset': 200, 'length': 3, 'low': True, 'dbType': 'dbIpQos'"),
        "01 c8 03 01 0000000e");
}

// Not every default is zero. A default key holds 0800 as its FapId, the key version is 1, FemInfo
// is 16 (hex 10), the key of DbKeyInfo is 'A' (hex 41) and the length of UdfKey is 16.
TEST(Record, Defaults) {
  checkWire(AradBankMap(), "0000");
  checkWire(DbProfileIndex(), "00");
  checkWire(FemInfo(), "10");
  checkWire(TcamRequest(), "080000000000 00000000 0000 00000000 00000000 00000000 00 00000000 00000001");
  checkWire(TcamGrant(), "080000000000 00000000 00000000 00000000 0000 00000000 00 00000001");
  checkWire(QualifierInfo(), "00 00 00 00 00 00");
  checkWire(ActionInfo(), "00 00 00 00");
  checkWire(DbKeyInfo(), "00000000 00 00 41");
  checkWire(KbpTcamUdaInfo(), "00000000 00000000 00 0000");
  checkWire(PmfCe(), "00000000 00000000");
  checkWire(PmfInstructionValue(), "00000000 00 00 00");
  checkWire(UdfKey(), "00 00 10 00 00000000");
}

TEST(Record, AStatelessTypeWritesNothingAndParsesOnlyItsEmptyForm) {
  // check() cannot be used for these types, because their text does not round-trip: valueToStrep()
  // gives an empty string, but the parser refuses that and wants the full "Value" form with no
  // fields.
  auto const checkStateless = []<class T>(T value, std::string const& type) {
    checkWire(value, "");
    EXPECT_EQ(valueToStrep(value), "");
    EXPECT_EQ(parse<T>(text(type, "")), value);
    EXPECT_NE(parseError<T>(""), nothing);
    EXPECT_NE(parseError<T>(text("PmfCe", "")), nothing);
    // The "?" is no valid value, yet the error is about the name: an unknown attribute is refused
    // before its value is parsed.
    EXPECT_EQ(parseError<T>(text(type, "'numTcamBanks': ?")), type + " has no such attribute: numTcamBanks");
  };
  checkStateless(Constants(), "Constants");
  checkStateless(AradConstants(), "AradConstants");
  checkStateless(JerichoConstants(), "JerichoConstants");
  checkStateless(QumranAxConstants(), "QumranAxConstants");
  checkStateless(TcamQualifierTokenMap(), "TcamQualifierTokenMap");
}

TEST(RecordText, FieldsMayBeReorderedRepeatedOrLeftOut) {
  // The last of two repeated fields wins. The first cycle, 9, is over the limit but raises
  // nothing, so bounds apply to the finished record and not to each field as it is read. The
  // missing programId and key keep their defaults, 0 and 'A'.
  EXPECT_EQ(parse<DbKeyInfo>(text("DbKeyInfo", "'cycle': 9, 'db': 'dbMpls', 'cycle': 1")),
            DbKeyInfo(dbMpls, 0, 1, 'A'));
  EXPECT_EQ(parse<UdfKey>(text("UdfKey", " \n")), UdfKey());
  // Blanks may stand between any two tokens, and before and after the whole form, but the quoted
  // names stay exact.
  EXPECT_EQ(parse<PmfCe>("\tValue ( 'Hardware::Mirl::AradTcam::PmfCe' ,**{'db' :'dbMpls' ,'qualifier':'fid' } ) "),
            PmfCe(dbMpls, fid));
}

TEST(RecordText, ErrorsNameTheTypeOrTheField) {
  std::string const form = text("PmfCe", "'db': 'dbMpls'");
  EXPECT_EQ(parseError<PmfCe>(form.substr(0, form.size() - 2)), "premature end of value type PmfCe");
  // Columns count from 0. The opening takes 45 characters, the field 14 and the closing "})" 2, so
  // these fill columns 0 to 60 and the "x" stands at 61.
  EXPECT_EQ(parseError<PmfCe>(form + "x"), "junk at column 61 deserializing " + form + "x");
  EXPECT_EQ(parseError<PmfCe>(text("PmfCe", "'db': 'dbMpls',")), "expected a quoted string at column 60");
  EXPECT_EQ(parseError<PmfCe>(text("PmfCe", "'db': 'dbMpls' 'db': 'dbMpls'")), "expected \", \" at column 60");
  EXPECT_EQ(parseError<PmfCe>(text("PmfCe", "'hash': 1")), "PmfCe has no such attribute: hash");
  // The innermost error comes first, and each enclosing attribute adds itself behind it, from the
  // inside out.
  EXPECT_EQ(parseError<TcamGrant>(text("TcamGrant", "'tcamReqKey': " + text("TcamReqKey", "'db': 'x'"))),
            "Database deserializing attribute db deserializing attribute tcamReqKey");
  // 256 does not fit the field at all and fails as a number. A value that fits but is too large,
  // such as 17, gets the bounds message instead.
  EXPECT_EQ(parseError<FemInfo>("256"), "number out of range at column 0 deserializing attribute femId");
}

TEST(RecordText, BoundsAreTestedInFieldOrder) {
  auto const keyInfo = [](char const* fields) { return parseError<DbKeyInfo>(text("DbKeyInfo", fields)); };
  auto const asked = [](char const* fields) { return parseError<TcamRequest>(text("TcamRequest", fields)); };
  // The first two cases break two bounds each and write the later field first, yet the error names
  // the field that comes first in the record. Keys 64 and 69 lie just outside 'A' (65) to 'D'
  // (68).
  std::pair<std::string, std::string> const cases[] = {
      {keyInfo("'cycle': 2, 'programId': 32"), "DbKeyInfo::programId < 0 or > DbKeyInfo::maxProgramId"},
      {keyInfo("'key': 0, 'cycle': 2"), "DbKeyInfo::cycle < 0 or > DbKeyInfo::maxCycle"},
      {keyInfo("'key': 64"), "DbKeyInfo::key < 'A or > DbKeyInfo::maxKey"},
      {keyInfo("'key': 69"), "DbKeyInfo::key < 'A or > DbKeyInfo::maxKey"},
      {asked("'numBanks': 17"), "TcamRequest::numBanks < 0 or > AradTcam::Constants::numTcamBanks"},
      {asked("'numKbpTcamBanks': 29"), "TcamRequest::numKbpTcamBanks < 0 or > Kbp::TcamBank::numAllocatable"},
      {asked("'numKbpLsnBanks': 8"), "TcamRequest::numKbpLsnBanks < 0 or > Kbp::LsnBank::numAllocatable"},
      {parseError<DbProfileIndex>("49"), "DbProfileIndex::value < DbProfileIndex::min or > DbProfileIndex::null"},
      {parseError<FemInfo>("17"), "FemInfo::femId < FemInfo::min or > FemInfo::invalid"},
  };
  for (auto const& [error, bound] : cases) EXPECT_EQ(error, bound + " not allowed");
  // The upper bound itself is allowed, and it is the default value.
  EXPECT_EQ(parse<FemInfo>("16"), FemInfo());
}

TEST(RecordText, BankMapsAndOffsetsTakeEitherSignButNeverLoseBits) {
  auto const offset = [](std::string const& number) { return text("PmfInstructionValue", "'offset': " + number); };
  // A 16-bit field takes whatever fits it either as unsigned or as signed, hence -32768 to 65535,
  // and keeps the bit pattern. In the same way 255 and -1 are one offset, since both are the byte
  // ff.
  EXPECT_EQ(parse<AradBankMap>("65535").value(), 0xffff);
  EXPECT_EQ(parse<AradBankMap>("-32768").value(), 0x8000);
  EXPECT_EQ(parse<PmfInstructionValue>(offset("255")).offset(), -1);
  EXPECT_EQ(parse<PmfInstructionValue>(offset("-128")).offset(), -128);
  // The last number is 2 to the power 64, which would wrap to 0 and be accepted if the parser lost
  // its high bits.
  for (char const* number : {"65536", "-32769", "18446744073709551616"}) {
    EXPECT_TRUE(parseError<AradBankMap>(number).ends_with("attribute value")) << number;
  }
  for (char const* number : {"256", "-129"}) {
    EXPECT_TRUE(parseError<PmfInstructionValue>(offset(number)).ends_with("attribute offset")) << number;
  }
}

TEST(RecordWire, AReaderStopsAtTheFirstFieldThatItsTypeRefuses) {
  // A key and a request id, the fields with which both TcamRequest and TcamGrant begin.
  std::string const head = "07fe00000005 00000001 ";
  // Except for the string with length ffffffff, each message ends right after the bad field. A
  // reader that checked only once it had all fields would therefore report a premature end instead
  // of the expected error.
  std::pair<std::string, char const*> const cases[] = {
      {readError<TcamReqKey>("0801"), "FapId::value < FapId::min or > FapId::null not allowed"},
      {readError<TcamReqKey>("0800 00000042"), "Database"},
      {readError<TcamRequest>(head + "0000 00000000 10000000"),
       "TcamBankMap::value < TcamBankMap::min or > TcamBankMap::max not allowed"},
      {readError<TcamGrant>(head + "00000000 00000000 0000 00000000 80"),
       "LsnBankMap::value < LsnBankMap::min or > LsnBankMap::max not allowed"},
      {readError<TcamGrant>(head + "0000000178 00000004"), "TcamAllocationResult"},
      {readError<TcamGrant>(head + "ffffffff78"), "premature end of message"},
      {readError<KbpTcamUdaInfo>("00000000 00000000 21"),
       "TcamBank::value < TcamBank::min or > TcamBank::null not allowed"},
      {readError<KbpTcamUdaInfo>("00000000 00000000 00 00f9"),
       "UdaBank::value < UdaBank::min or > UdaBank::null not allowed"},
      {readError<PmfCe>("00000000 000000b0"), "TcamQualifier"},
      {readError<PmfInstructionValue>("00000008"), "PmfInstructionValue::Header"},
      {readError<QualifierInfo>("02"), "bool"},
  };
  for (auto const& [error, expected] : cases) EXPECT_EQ(error, expected);
}

// Values that the text parser refuses, such as 49 for DbProfileIndex, can be constructed and sent.
// Bounds that belong to a field's own type, such as those of FapId and TcamBankMap, still apply on
// the wire.
TEST(RecordWire, TheRecordsOwnBoundsDoNotApply) {
  checkWire(DbKeyInfo(dbNone, 40, 3, 'z'), "00000000 28 03 7a");
  checkWire(DbProfileIndex(49), "31");
  checkWire(FemInfo(200), "c8");
  checkWire(TcamRequest(key, 0, 0, 17, {}, 29, {}, 8, {}),
            "07fe00000005 00000000 0000 00000011 00000000 0000001d 00 00000008 00000001");
}

// The position in the list serves as the rank: every pair, in both directions and each key with
// itself, must compare as its indices do. Two equal keys in the list would therefore fail.
template <class T>
void expectAscending(std::vector<T> const& keys) {
  for (std::size_t a = 0; a < keys.size(); ++a) {
    for (std::size_t b = 0; b < keys.size(); ++b) EXPECT_TRUE(keys[a] <=> keys[b] == a <=> b) << keys[a] << keys[b];
  }
}

TEST(Key, OrderIsFieldByFieldWithEnumerationsSigned) {
  // Compared as signed, this is -1 and sorts before dbNone, which is 0; compared as unsigned it
  // would come last.
  Database const negative{0xffffffff};
  // The default key comes last because its FapId, 2048, is the largest here.
  expectAscending<TcamReqKey>({{FapId(4), dbMpls}, {FapId(5), negative}, {FapId(5), dbNone}, {FapId(5), dbVTT0}, {}});
  expectAscending<PmfCe>({{negative, fid}, {}, {dbVTT0, fid}, {dbVTT0, eei}, {dbMpls, nullQualifier}});
  // From one entry to the next a more significant field grows while the lesser ones fall back or
  // stay. The 200s show that the byte fields compare as unsigned: as a signed byte, 200 would be
  // -56 and sort before 0.
  expectAscending<UdfKey>({{0, 0, 0, false, negative},
                           {0, 0, 0, false, dbMpls},
                           {0, 0, 0, true, dbNone},
                           {0, 0, 200, false, dbNone},
                           {0, 1, 0, false, dbNone},
                           {0, 200, 0, false, dbNone},
                           {200, 0, 0, false, dbNone}});
}

TEST(Key, Hashes) {
  EXPECT_EQ(key.hash(), 0x98624323U);
  // The four bytes of this number all differ, so feeding them to the hash in another order would
  // show.
  EXPECT_EQ(TcamReqKey(FapId(1), Database{0x05040302}).hash(), 0x90dff16bU);
  EXPECT_EQ(PmfCe(dbIp6UcastRouting, ipv6_sip_high_0).hash(), 0x20005U);
  EXPECT_EQ(UdfKey(0, 0, 9, true, dbVTT0).hash(), 1U << 24);
  EXPECT_EQ(UdfKey(16, 0, 0, false, dbVTT0).hash(), 1U << 8);
  // A key with fields set can still hash to 0, so 0 cannot stand for "no hash yet".
  EXPECT_EQ(UdfKey(8, 8, 0, false, dbVTT0).hash(), 0U);
  EXPECT_EQ(UdfKey(255, 255, 0, false, dbVTT0).hash(), 1U << 22);
}

TEST(Record, SummariesAndBankCounts) {
  // The summary mixes bases without marking them: inUse and the bank maps are hexadecimal, so 0x30
  // shows as 30, while requestId and the counts are decimal. The key version does not appear.
  EXPECT_EQ(request.str(),
            "'dbIpPacl' FapId:2046 requestId:16909060 inUse:30 numBanks:16 kbpTcamInUse:abcdef0 numKbpTcamBanks:28 "
            "kbpLsnInUse:7f numKbpLsnBanks:7");
  EXPECT_EQ(grant.str(),
            "'dbIpPacl' FapId:2046 requestId:17 owner:a'b errorCode:noFreeBanks allocation:8001 kbpTcamAllocation:1c "
            "kbpLsnAllocation:f");
  // The counts are the bits set in each map: two in 8001, three in 1c (binary 11100) and four in
  // 0f.
  EXPECT_EQ(std::tuple(grant.numBanks(), grant.numKbpTcamBanks(), grant.numKbpLsnBanks()), std::tuple(2U, 3U, 4U));
}

}  // namespace
