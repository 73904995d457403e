// What a tool finds in the library's file, after the linker has dropped unused sections and strip has run.
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "KnownTypes.h"

namespace {

// Reads the whole file anew for each test. section() finds a header by name through the ELF
// section table, and content() cuts out the bytes it describes, or none if the section is missing.
class ObjectFile : public testing::Test {
 protected:
  using Section = ElfW(Shdr);

  ObjectFile() {
    std::ostringstream bytes;
    bytes << std::ifstream(STRIPPED_LIBRARY, std::ios::binary).rdbuf();
    file_ = bytes.str();
  }

  template <class T>
  static T read(std::string const& bytes, std::size_t offset) {
    T value;
    // Copied, because nothing aligns these bytes for T. at() raises if the offset lies past the
    // end.
    std::memcpy(&value, &bytes.at(offset), sizeof value);
    return value;
  }

  // All zero if there is none.
  Section section(std::string_view name) const {
    auto const header = read<ElfW(Ehdr)>(file_, 0);
    auto const at = [&](std::size_t index) { return read<Section>(file_, header.e_shoff + index * sizeof(Section)); };
    for (std::size_t index = 0; index < header.e_shnum; ++index) {
      // sh_name is an offset into the section that holds the names. The comparison takes the whole
      // name up to its zero, so a shared beginning is no match.
      if (&file_.at(at(header.e_shstrndx).sh_offset + at(index).sh_name) == name) return at(index);
    }
    return {};
  }

  std::string content(std::string_view name) const {
    return file_.substr(section(name).sh_offset, section(name).sh_size);
  }

 private:
  std::string file_;
};

TEST_F(ObjectFile, ListsTheTypesInASectionOfTheirOwn) {
  Section const header = section(".kiv.type");
  EXPECT_EQ(header.sh_type, unsigned{SHT_PROGBITS});
  EXPECT_EQ(header.sh_flags & (SHF_ALLOC | SHF_WRITE | SHF_EXECINSTR), unsigned{SHF_ALLOC | SHF_WRITE});
  EXPECT_EQ(header.sh_addralign, 32U);

  // The last name starts at 0xb60 = 2912 and has 46 characters and a zero: 2912 + 47 = 2959. Bytes
  // between names stay zero.
  std::string expected(2959, '\0');
  for (Known::Type const& type : Known::types) expected.replace(type.offset, std::strlen(type.fullName), type.fullName);
  EXPECT_EQ(content(".kiv.type"), expected);
}

TEST_F(ObjectFile, ExportsTheAccessorsButNotWhatIsBehindThem) {
  std::string const symbols = content(".dynstr");
  // Mangled names put a length before each part, 10 for TcamDbInfo and 8 for _fwkType. Finding
  // this one also shows that there was text to search, without which the loop below would prove
  // nothing.
  EXPECT_NE(symbols.find("10TcamDbInfo8_fwkType"), std::string::npos);
  for (char const* const name : {"TypeObject", "Registration", "registerModel", "loadModel", "Description"}) {
    EXPECT_EQ(symbols.find(name), std::string::npos) << name;
  }
}

// Some symbols keep a library mapped by accident, so that dlclose alone would not show the flag to be missing.
TEST_F(ObjectFile, AsksToStayMapped) {
  std::string const entries = content(".dynamic");
  bool staysMapped = false;
  for (std::size_t offset = 0; offset < entries.size(); offset += sizeof(ElfW(Dyn))) {
    auto const entry = read<ElfW(Dyn)>(entries, offset);
    staysMapped |= entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_NODELETE) != 0;
  }
  EXPECT_TRUE(staysMapped);
}

}  // namespace
