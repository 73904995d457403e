/*
 * Keeps the members of an attribute descriptor in a hash table of short buckets, keyed by name.
 * Adding, finding and removing share one bucketOf(), and a name can be held only once.
 */
#include <Kiv/KivType.h>

#include <algorithm>

namespace Kiv {
namespace {

constexpr std::size_t bucketCount = 64;

// Length and three characters tell the names of one type apart well enough, and cost no loop.
std::size_t bucketOf(std::string_view name) {
  // Without this, size() - 1 would wrap around and index far outside the text.
  if (name.empty()) return 0;
  auto const at = [&](std::size_t index) -> std::size_t { return static_cast<U8>(name[index]); };
  // For "id" this is (2 + 3 * 105 + 5 * 100 + 7 * 100) % 64 = 1517 % 64 = 45.
  return (name.size() + 3 * at(0) + 5 * at(name.size() / 2) + 7 * at(name.size() - 1)) % bucketCount;
}

}  // namespace

void KivAttr::keyTypeIs(Ptr<KivType> const& type) { keyType_ = type.get(); }

Ptr<KivAttr> KivAttr::copyFor(Ptr<KivType> const& derived) const {
  // Throws if the derived type already has the name. The key attributes are shared with the
  // original, and its own members are not copied.
  Ptr<KivAttr> copy = derived->type_Attr()->attrIs(name(), type_, keyAttr_.get(), secondKeyAttr_.get(), flags_, id_);
  copy->introspectionFlags_ = introspectionFlags_;
  copy->keyType_ = keyType_;
  copy->keyName_ = keyName_;
  copy->keyPosition_ = keyPosition_;
  copy->argNames_ = argNames_;
  copy->argTypes_ = argTypes_;
  return copy;
}

KivAttr* KivAttr::findAttr(std::string_view name) const {
  if (buckets_.empty()) return nullptr;
  for (Member const& member : buckets_[bucketOf(name)]) {
    if (member.name == name) return member.attr.get();
  }
  return nullptr;
}

Ptr<KivAttr> KivAttr::attrIs(Name name, Ptr<KivType> const& type, KivAttr* keyAttr, KivAttr* secondKeyAttr,
                             AttrFlags const& flags, AttributeId id) {
  if (findAttr(name)) throwNameInUseException(String8::join({this->name(), "::", name}));
  Ptr<KivAttr> made = new KivAttr(name, type.get());
  made->keyAttr_ = keyAttr;
  made->secondKeyAttr_ = secondKeyAttr;
  made->flags_ = flags;
  made->id_ = id;
  // Makes the table for the first member and changes nothing after that. Until then it is empty,
  // which findAttr() checks before it indexes.
  buckets_.resize(bucketCount);
  // The descriptor shares the text of `name`, so the view lasts as long as the member.
  buckets_[bucketOf(name)].push_back({name, made});
  return made;
}

Ptr<KivAttr> KivAttr::attrDel(Name const& name) {
  Ptr<KivAttr> removed = findAttr(name);
  if (removed) std::erase_if(buckets_[bucketOf(name)], [&](Member const& member) { return member.attr == removed; });
  return removed;
}

}  // namespace Kiv
