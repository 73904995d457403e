// The section .kiv.type, from which a tool learns the library's types without loading it.
#include <algorithm>

#include "schema/Models.h"

namespace Hardware::Mirl::Model {
namespace {

constexpr std::size_t alignment = 32;

// Each full name ends with a zero and starts at a multiple of the alignment. The models come in the order of
// loading, and the types of each in the reverse of their entry order.
template <class... Lists>
struct TypeNames {
  // Calls put(offset, text) for every piece of a name, and returns the size of the whole.
  static constexpr std::size_t layOut(auto put) {
    std::size_t at = 0;
    auto const add = [&](auto const& types, auto const& order) {
      for (auto index = order.rbegin(); index != order.rend(); ++index) {
        at = (at + alignment - 1) / alignment * alignment;
        for (std::string_view const piece : {types[*index].scope, std::string_view("::"), types[*index].name}) {
          put(at, piece);
          at += piece.size();
        }
        ++at;
      }
    };
    (add(Lists::all, entryOrder<Lists>), ...);
    return at;
  }

  static constexpr auto bytes() {
    constexpr std::size_t size = layOut([](std::size_t, std::string_view) {});
    std::array<char, size> section{};  // NOLINT(misc-const-correctness): the lambda writes it
    layOut([&](std::size_t at, std::string_view piece) { std::copy(piece.begin(), piece.end(), &section[at]); });
    return section;
  }
};

// Nothing refers to it, so both compiler and linker are told to keep it, and AddressSanitizer not to pad it.
#ifdef __clang__
[[clang::no_sanitize("address")]]
#endif
[[gnu::section(".kiv.type"), gnu::used, gnu::retain, gnu::aligned(alignment)]] constinit auto typeNames =
    Models<TypeNames>::bytes();

}  // namespace
}  // namespace Hardware::Mirl::Model
