/*
 * Writes and reads the punctuation around a record's fields and leaves the values to others:
 * recordText receives them already converted, and parseRecord hands the cursor to the FieldParser
 * whose name it has just read. The cursor is shared by reference, so each step resumes where the
 * last one stopped.
 */
#include "vocabulary/RecordText.h"

#include <algorithm>
#include <string>

namespace Hardware::Mirl::Model {

using Kiv::needString;
using Kiv::String8;

String8 recordText(TypeInfo const& type, std::span<Row const> fields, std::span<String8 const> values) {
  std::string text;
  text.reserve(512);
  // Fields a=1 and b=2 give Value('scope::name', ** {'a': 1, 'b': 2}).
  text.append("Value('").append(type.scope).append("::").append(type.name).append("', ** {");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    text.append(i == 0 ? "'" : ", '").append(fields[i].name).append("': ").append(values[i].view());
  }
  return String8::join({text, "})"});
}

void FieldParser::operator()(void* record, Cursor& it, Cursor const& end) const {
  try {
    parse(record, it, end);
  } catch (Kiv::RangeException const& cause) {
    Kiv::rethrowFromDeserializeAttr(cause, name);
  }
}

void parseRecord(TypeInfo const& type, std::span<FieldParser const> fields, void* record, Cursor& it,
                 Cursor const& end) {
  needString(it, end, String8::join({" Value ( '", type.scope, "::", type.name, "' , ** {"}));
  for (bool first = true;; first = false) {
    needString(it, end, " ");
    // The end must be ruled out before the cursor is dereferenced below.
    if (it.upTo(end).empty()) Kiv::throwRangeException(String8::join({"premature end of value type ", type.name}));
    if (*it == '}') return needString(it, end, "} ) ");
    // Demanded only from the second field on; the brace is tested first, so an empty field list
    // parses.
    if (!first) needString(it, end, ", ");

    String8 const name = sequenceToValue(it, end, static_cast<String8*>(nullptr));
    needString(it, end, " : ");
    auto const field = std::ranges::find(fields, name.view(), &FieldParser::name);
    if (field == fields.end()) Kiv::throwRangeException(String8::join({type.name, " has no such attribute: ", name}));
    (*field)(record, it, end);
  }
}

}  // namespace Hardware::Mirl::Model
