/*
 * Remembers where an outgoing flow broke off, as a key and as a position within a text, each
 * tagged with its attribute id and given out once.
 */
#include <Kiv/NboAttrLog/Flow.h>
#include <Kiv/NboAttrLog/StreamAdapter.h>

namespace Kiv::NboAttrLog {

FlowOut::FlowOut(Ptr<StreamAdapter> adapter, AttributeId start) : adapter_(std::move(adapter)), attrId_(start) {}

FlowOut::~FlowOut() = default;

void FlowOut::bookmarkIs(AttributeId id, Ptr<MapNode> key) {
  bookmarkId_ = id;
  bookmark_ = std::move(key);
}

Ptr<MapNode> FlowOut::bookmarkDeq(AttributeId id) {
  // Asking for another attribute returns null and leaves the bookmark in place.
  return bookmarkId_ == id ? std::exchange(bookmark_, nullptr) : nullptr;
}

void FlowOut::valueIterIs(AttributeId id, String8::IteratorConst position) {
  valueIterId_ = id;
  valueIter_ = std::move(position);
}

std::optional<String8::IteratorConst> FlowOut::valueIterDeq(AttributeId id) {
  if (!hasValueIter(id)) return std::nullopt;
  outstandingKeys_ = 0;
  return std::exchange(valueIter_, std::nullopt);
}

}  // namespace Kiv::NboAttrLog
