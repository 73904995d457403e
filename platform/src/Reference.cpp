#include <Kiv/Reference.h>

#include "ReferenceTable.h"

namespace Kiv {

ReferenceTable& ReferenceTable::instance() {
  // Never destroyed, since objects in static storage leave it at exit.
  static auto* const table = new ReferenceTable;
  return *table;
}

U64 ReferenceTable::numberOf(PtrInterface const& object) {
  std::scoped_lock const lock(mutex_);
  object.word_.bitIs(PtrInterface::listedBit, true);
  U64& number = numbers_[&object];
  if (number == 0) number = ++lastNumber_;
  objects_.emplace(number, &object);
  return number;
}

Ptr<PtrInterface> ReferenceTable::find(U64 number) {
  std::scoped_lock const lock(mutex_);
  auto const it = objects_.find(number);
  return it == objects_.end() || it->second->isDying() ? nullptr : const_cast<PtrInterface*>(it->second);
}

void ReferenceTable::forget(PtrInterface const& object) {
  std::scoped_lock const lock(mutex_);
  if (auto const entry = numbers_.extract(&object)) objects_.erase(entry.mapped());
}

String8 valueToStrepOfRawPtr(PtrInterface const* object) {
  return object ? String8::join({"Ref(", valueToStrep(ReferenceTable::instance().numberOf(*object)), ")"}) : "None";
}

Ptr<PtrInterface> sequenceToValueOfPtr(String8::IteratorConst& it, String8::IteratorConst const& end) {
  needString(it, end, " ");
  if (it.upTo(end).starts_with('N')) {
    needString(it, end, "None");
    return nullptr;
  }
  needString(it, end, "Ref (");
  U64 const number = sequenceToValue(it, end, static_cast<U64*>(nullptr));
  needString(it, end, " )");
  Ptr<PtrInterface> object = ReferenceTable::instance().find(number);
  if (!object) throwRangeException(String8::join({"no such object: Ref(", valueToStrep(number), ")"}));
  return object;
}

void cannotConvert(String8::IteratorConst const& it, std::string_view wantedType) {
  throwRangeException(String8::join({"cannot convert ", it.text().begin().upTo(it), " to ", wantedType}));
}

}  // namespace Kiv
