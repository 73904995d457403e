/*
 * Supplies the common part of reflected access: attribute lookup by name or id, refusals for
 * operations a type does not offer, and notification of watchers. A watcher is listed with the
 * notifier it points to, and notifierIs keeps the two in step. List_ adds the reflected form of a
 * list.
 */
#include <Kiv/FirstFailure.h>
#include <Kiv/GenericIf/Base.h>
#include <Kiv/GenericIf/Value.h>

#include <string>

namespace Kiv {

GenericIf::~GenericIf() = default;

// The object's own type is asked first, so its attribute wins over one of the same name in the
// framework type.
AttributeId GenericIf::attributeId(std::string_view name) const {
  KivAttr const* attr = type_.type_Attr()->findAttr(name);
  if (!attr && frameworkType()) attr = frameworkType()->type_Attr()->findAttr(name);
  if (!attr) throwUnknownAttrException(name);
  return attr->id();
}

String8 GenericIf::attributeString(AttributeId id) const {
  for (KivType const* const type : {&type_, frameworkType()}) {
    // wholeValueId stands for no single attribute, so it skips the search and gets the numbered
    // form.
    if (!type || id == wholeValueId) continue;
    for (Ptr<KivAttr> const& attr : type->attributeQ()) {
      if (attr->id() == id) return attr->name();
    }
  }
  return format("AttributeId(%d)", id);
}

Ptr<GenericIf> GenericIf::attributeOp(AttributeOp const& op, Ptr<GenericIf const> const&, Ptr<GenericIf> const&) {
  // Comes first, so a breach of constness is reported ahead of the unknown attribute.
  checkConst(op);
  throwUnknownAttrException(type_.name());
}

Ptr<GenericIf> GenericIf::clone() { return type_.genericIf(voidPtrIs(&type_), isConst_); }

GenericIf::AttributeIteratorConst GenericIf::attributeIteratorConst(AttributeId) const {
  throwUnknownAttrException(type_.name());
}

GenericIf::AttributeIteratorConst GenericIf::attributeIteratorKeyConst(AttributeId, Ptr<GenericIf const> const&) const {
  throwUnknownAttrException(type_.name());
}

void GenericIf::onAttribute(AttributeId id, Ptr<GenericIf const> const& key) {
  FirstFailure failure;
  for (SnapshotIterator<Watcher> watcher(watchers_); watcher; ++watcher) {
    // An earlier callback may have moved this watcher to another notifier, so the link is checked
    // again. Failures are held until the loop is done, so one throwing watcher does not keep the
    // rest from being told.
    if (watcher->notifier() == this) failure.attempt([&] { watcher->onAttribute(id, key); });
  }
  failure.raise();
}

void GenericIf::onNotificationException(AttributeId id) {
  Pin const pin(*this);
  for (SnapshotIterator<Watcher> watcher(watchers_); watcher; ++watcher) {
    if (watcher->notifier() == this) watcher->onNotificationException(id);
  }
}

void GenericIf::Watcher::notifierIs(Ptr<GenericIf> notifier) {
  if (notifier == notifier_) return;
  // Leaves the old list while notifier_ still holds the old notifier, since the assignment below
  // may drop the last reference to it. That assignment also empties `notifier`, so joining the new
  // list comes before it.
  if (notifier_) notifier_->watchers_.remove(*this);
  if (notifier) notifier->watchers_.pushBack(*this);
  notifier_ = std::move(notifier);
}

void GenericIf::throwWrongType() const { throwTypeException(type_.name()); }

void GenericIf::throwTypeException(std::string_view text) { throw TypeException(text); }
void GenericIf::throwBadIndexAttrException(std::string_view text) { throw BadIndexAttrException(text); }
void GenericIf::throwUnknownArgException(std::string_view text) { throw UnknownArgException(text); }
void GenericIf::throwUnknownAttrException(std::string_view text) { throw UnknownAttrException(text); }
void GenericIf::throwConstException(std::string_view text) { throw ConstException(text); }
void GenericIf::throwOpNotSupportedException(std::string_view text, AttributeOp::OpId opId) {
  throw OpNotSupportedException(text, opId);
}

GenericIf::List const& GenericIf::List_::elementsOf(GenericIf const* object) {
  // A null object also gives a null cast, and so ends in the same TypeException as an object of
  // another kind.
  auto const* const list = dynamic_cast<List_ const*>(object);
  if (!list) throwTypeException("Kiv::GenericIf::List_");
  return list->elements_;
}

void const* GenericIf::List_::voidPtrIs(Ptr<KivType const> const& wanted) const {
  if (wanted != type()) throwWrongType();
  return &elements_;
}

String8 GenericIf::List_::strRep() const {
  std::string text;
  for (Ptr<GenericIf> const& element : elements_) {
    // Comparing addresses tells the first element from the rest, even when the same object is
    // listed twice. A null element after one that prints as 5 gives [5, None].
    if (&element != elements_.data()) text += ", ";
    text += (element ? element->strRep() : "None").view();
  }
  return String8::join({"[", text, "]"});
}

}  // namespace Kiv
