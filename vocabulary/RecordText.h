// The punctuation of a record's text form, which does not depend on the record's type.
#pragma once

#include <Kiv/Text.h>

#include <span>

#include "schema/Rows.h"

namespace Hardware::Mirl::Model {

using Cursor = Kiv::String8::IteratorConst;

// `values` are the text forms of `fields`.
Kiv::String8 recordText(TypeInfo const&, std::span<Row const> fields, std::span<Kiv::String8 const> values);

struct FieldParser {
  std::string_view name;
  void (*parse)(void* record, Cursor& it, Cursor const& end);

  // A RangeException is raised again with the field's name.
  void operator()(void* record, Cursor& it, Cursor const& end) const;
};

// The fields may come in any order, more than once or not at all.
void parseRecord(TypeInfo const&, std::span<FieldParser const>, void* record, Cursor& it, Cursor const& end);

}  // namespace Hardware::Mirl::Model
