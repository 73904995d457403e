/*
 * Checks the string type and the conversion of values to text and back. Most tests make a round
 * trip through valueToStrep and strepToValue, or feed in bad text and compare the whole message,
 * including the column, which counts from 0. The final test does the same for the chip's bounded
 * number types, which must refuse a value outside their range whether it comes from a number or
 * from text.
 */
#include <Chip/Types.h>
#include <Kiv/Text.h>

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "support/Allocations.h"
#include "support/Raises.h"

namespace {

using Kiv::strepToValue;
using Kiv::String8;
using Kiv::valueToStrep;
using Support::raised;
using namespace std::literals;

template <class T>
std::string errorOf(String8 const& text) {
  return raised([&] { strepToValue<T>(text); });
}

TEST(String, GoesByContentAndSharesItsText) {
  // The view literal keeps the zero byte, so this text has three characters and differs from "a".
  String8 const text("a\0b"sv);
  EXPECT_EQ(text, String8::join({"a", "", "\0b"sv}));
  EXPECT_NE(text, "a");
  EXPECT_LT(String8("a"), text);
  // Bytes compare as unsigned, which puts 0xff after 'a' even where char is signed.
  EXPECT_LT(text, String8("\xff"));
  EXPECT_EQ(String8("abc").hash(), 0x1a47f34cU);
  // That is 4 for "wide", 1 for the blank and 300 for the padded number, so formatting must not
  // cut off at a small fixed buffer.
  EXPECT_EQ(Kiv::format("%s %0300d", "wide", 7).size(), 305U);

  EXPECT_EQ(Support::allocationsIn([&] { Kiv::Name const copy = text, empty = ""; }), 0U);
}

TEST(Text, AnyBytesSurviveQuoting) {
  std::string bytes(256, '\0');
  std::iota(bytes.begin(), bytes.end(), '\0');
  // The last text already looks like an escape and must come back as those characters, not as the
  // letter A.
  for (String8 const& text : {String8(bytes), String8(), String8("\\x41'\\")}) {
    EXPECT_EQ(strepToValue<String8>(valueToStrep(text)), text);
  }
  EXPECT_EQ(valueToStrep(String8("it's\\\n")), R"('it\'s\\\x0a')");
  EXPECT_EQ(strepToValue<String8>(R"( "it's")"), "it's");
}

TEST(Text, NumbersReadBackUpToTheirWidthAndAreRefusedBeyond) {
  auto const check = []<class T>(T, String8 const& below, String8 const& above) {
    for (T const value : {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()}) {
      EXPECT_EQ(strepToValue<T>(valueToStrep(value)), value);
    }
    // For the lower bound just a refusal is asked for, whatever its message; the upper one has a
    // fixed message.
    EXPECT_NE(errorOf<T>(below), "(nothing raised)") << below;
    EXPECT_EQ(errorOf<T>(above), "number out of range at column 0") << above;
  };
  check(U8(), "-1", "256");
  check(S8(), "-129", "128");
  check(U16(), "-1", "65536");
  check(U32(), "-1", "4294967296");
  check(S32(), "-2147483649", "2147483648");
  check(U64(), "-1", "18446744073709551616");
  check(0LL, "-9223372036854775809", "9223372036854775808");
}

TEST(Text, ErrorsSayWhatAndWhere) {
  EXPECT_EQ(errorOf<U8>("  x"), "expected a number at column 2");
  EXPECT_EQ(errorOf<U8>("12x"), "junk at column 2 deserializing 12x");
  EXPECT_EQ(errorOf<bool>("Trux"), "expected \"True\" at column 3");
  EXPECT_EQ(errorOf<String8>("bare"), "expected a quoted string at column 0");
  // Only the quote that opened the string can close it, so the double quote is content and the
  // error lies at the end, column 6.
  EXPECT_EQ(errorOf<String8>("'open\""), "unterminated string at column 6");
  for (char const* text : {R"('\n')", R"('\x4')", R"('\x-1')", R"('\)"}) {
    EXPECT_EQ(errorOf<String8>(text), "bad escape in string at column 2") << text;
  }
}

TEST(Text, ReadersStopAtTheEndTheyAreGiven) {
  String8 const text = "\t( \n1234";
  auto it = text.begin();
  // A blank in the pattern matches a run of white space: the tab, then "(", then the blank and the
  // newline. That leaves the iterator at column 4, on the 1.
  Kiv::needString(it, text.end(), " ( ");
  EXPECT_EQ(sequenceToValue(it, {text, 6}, static_cast<U32*>(nullptr)), 12U);
  // The 3 at column 6 matches, then the given end comes at column 7 although a 4 follows in the
  // text.
  EXPECT_EQ(raised([&] { Kiv::needString(it, {text, 7}, "34"); }), "expected \"34\" at column 7");
}

TEST(ChipNumber, IsCheckedHoweverItIsMade) {
  using namespace Hardware;
  auto const check = []<class T>(T, long long limit, std::string const& message) {
    EXPECT_EQ(strepToValue<T>(valueToStrep(T(limit))).value(), limit);
    // The last value has the limit in its low 32 bits: 15 + 2^32 cut to 32 bits is 15 again. It is
    // refused only if the check comes before the narrowing.
    for (long long const outside : {-1LL, limit + 1, limit + (1LL << 32)}) {
      EXPECT_EQ(raised([&] { T{outside}; }), message + " not allowed");
      EXPECT_EQ(errorOf<T>(valueToStrep(outside)), message + " not allowed");
    }
  };
  check(U4(), 15, "U4::value < 0 or > 0x0f");
  check(Mirl::FapId(), 2048, "FapId::value < FapId::min or > FapId::null");
  check(Kbp::Kpu(), 4, "Kpu::value < Kpu::min or > Kpu::null");
  check(Kbp::TcamBank(), 32, "TcamBank::value < TcamBank::min or > TcamBank::null");
  check(Kbp::UdaBank(), 248, "UdaBank::value < UdaBank::min or > UdaBank::null");
  check(Kbp::TcamBankMap(), 0x0fffffff, "TcamBankMap::value < TcamBankMap::min or > TcamBankMap::max");
  check(Kbp::LsnBankMap(), 0x7f, "LsnBankMap::value < LsnBankMap::min or > LsnBankMap::max");
  check(VaqTcam::TcamKeyVersion(), 0xffffffff, "TcamKeyVersion::value < 0 or > 0xffffffff");
  EXPECT_EQ(strepToValue<Fennic::Fapmask>("18446744073709551615").value(), ~U64{0});
}

}  // namespace
