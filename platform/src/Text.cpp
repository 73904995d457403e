#include <Kiv/Text.h>

#include <charconv>
#include <string>

namespace Kiv {
namespace {

using Cursor = String8::IteratorConst;

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Moves the cursor past white space and returns what is left.
std::string_view skipSpace(Cursor& it, Cursor const& end) {
  std::string_view rest = it.upTo(end);
  for (; !rest.empty() && isSpace(rest.front()); ++it) rest.remove_prefix(1);
  return rest;
}

[[noreturn]] void throwAt(Cursor const& it, std::string_view problem) {
  throwRangeException(String8::join({problem, " at column ", valueToStrep(it.index())}));
}

template <class T>
String8 decimal(T value) {
  char digits[std::numeric_limits<T>::digits10 + 3];
  return String8({digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr});
}

template <class T>
T needDecimal(Cursor& it, Cursor const& end, T min, T max) {
  std::string_view const rest = skipSpace(it, end);
  T value{};
  auto const [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error == std::errc::invalid_argument) throwAt(it, "expected a number");
  if (error != std::errc() || value < min || value > max) throwAt(it, "number out of range");
  it += static_cast<std::size_t>(stop - rest.data());
  return value;
}

// Reads what follows a backslash.
char needEscaped(Cursor& it, Cursor const& end) {
  std::string_view const rest = it.upTo(end);
  if (rest.starts_with('\\') || rest.starts_with('\'') || rest.starts_with('"')) {
    ++it;
    return rest.front();
  }
  U8 byte = 0;
  if (rest.size() < 3 || rest.front() != 'x' ||
      std::from_chars(rest.data() + 1, rest.data() + 3, byte, 16).ptr != rest.data() + 3) {
    throwAt(it, "bad escape in string");
  }
  it += 3;
  return static_cast<char>(byte);
}

}  // namespace

String8 valueToStrep(long long value) { return decimal(value); }
String8 valueToStrep(unsigned long long value) { return decimal(value); }

String8 valueToStrep(String8 const& value) {
  constexpr std::string_view hex = "0123456789abcdef";
  std::string text;
  for (char const c : value.view()) {
    auto const byte = static_cast<U8>(c);
    if (byte < ' ' || byte > '~') {
      text += {'\\', 'x', hex[byte / 16], hex[byte % 16]};
    } else {
      if (c == '\\' || c == '\'') text += '\\';
      text += c;
    }
  }
  return String8::join({"'", text, "'"});
}

void needString(Cursor& it, Cursor const& end, std::string_view pattern) {
  std::string_view const rest = it.upTo(end);
  std::size_t at = 0;
  for (char const wanted : pattern) {
    if (wanted == ' ') {
      while (at < rest.size() && isSpace(rest[at])) ++at;
    } else if (at < rest.size() && rest[at] == wanted) {
      ++at;
    } else {
      throwAt(it += at, String8::join({"expected \"", pattern, "\""}));
    }
  }
  it += at;
}

long long needNumber(Cursor& it, Cursor const& end, long long min, long long max) {
  return needDecimal(it, end, min, max);
}

U64 sequenceToValue(Cursor& it, Cursor const& end, U64*) {
  return needDecimal<U64>(it, end, 0, std::numeric_limits<U64>::max());
}

bool sequenceToValue(Cursor& it, Cursor const& end, bool*) {
  bool const value = skipSpace(it, end).starts_with('T');
  needString(it, end, value ? "True" : "False");
  return value;
}

String8 sequenceToValue(Cursor& it, Cursor const& end, String8*) {
  std::string_view rest = skipSpace(it, end);
  if (!rest.starts_with('\'') && !rest.starts_with('"')) throwAt(it, "expected a quoted string");
  char const quote = rest.front();
  std::string unescaped;
  for (++it;; unescaped += needEscaped(it, end)) {
    rest = it.upTo(end);
    std::size_t run = 0;
    while (run < rest.size() && rest[run] != quote && rest[run] != '\\') ++run;
    if (run == rest.size()) throwAt(it += run, "unterminated string");
    it += run + 1;
    if (rest[run] == quote) return String8::join({unescaped, rest.substr(0, run)});
    unescaped += rest.substr(0, run);
  }
}

void rethrowFromDeserializeAttr(RangeException const& cause, std::string_view attribute) {
  throwRangeException(String8::join({cause.what(), " deserializing attribute ", attribute}));
}

void needEnd(Cursor const& it) {
  if (it.isComplete()) return;
  throwRangeException(
      format("junk at column %lld deserializing %s", static_cast<long long>(it.index()), it.text().c_str()));
}

}  // namespace Kiv
