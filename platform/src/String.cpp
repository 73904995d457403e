#include <Kiv/String.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <ostream>
#include <string>

namespace Kiv {

String8::String8(std::string_view text) : String8(join({text})) {}

String8 String8::join(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view const piece : pieces) size += piece.size();
  String8 result;
  if (size == 0) return result;
  result.data_ = new (::operator new(sizeof(Data) + size + 1)) Data{CountWord(1), size};
  char* at = result.data_->text();
  for (std::string_view const piece : pieces) at = std::ranges::copy(piece, at).out;
  *at = '\0';
  return result;
}

void String8::destroy(Data* data) { ::operator delete(data); }

U32 String8::hash() const {
  // FNV-1a, folded, because maps go by the low bits and those alone mix poorly.
  U32 hash = 2166136261U;
  for (char const c : view()) hash = (hash ^ static_cast<U8>(c)) * 16777619U;
  return hash ^ hash >> 16;
}

std::ostream& operator<<(std::ostream& stream, String8 const& text) { return stream << text.view(); }

String8 format(char const* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  int const size = std::vsnprintf(nullptr, 0, pattern, arguments);
  va_end(arguments);

  std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
  va_start(arguments, pattern);
  std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
  va_end(arguments);
  return String8(text);
}

}  // namespace Kiv
