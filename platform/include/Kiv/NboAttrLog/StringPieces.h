// A string that may be longer than a message travels in pieces, each in a message of its own:
//
//   U32 length of the whole string | U32 offset of this piece | bytes up to the end of the payload
#pragma once

#include <Kiv/NboAttrLog/Out.h>

#include <string>

namespace Kiv {

// Writes the piece that begins at `position`, which keeps its message within maxMessageSize(), and moves past it.
KIV_EXPORT void operator<<(Ptr<NboAttrLog::Out> const&, String8::IteratorConst& position);

// What has arrived of a string.
class KIV_EXPORT String8::Iterator {
 public:
  bool isComplete() const { return text_.size() == length_; }
  String8 text() const { return String8(text_); }

  // Reads all that is unread as one piece. A first piece starts afresh; any other must continue the text, or a
  // RangeException is raised.
  void readPiece(NboAttrLog::In&);

 private:
  std::string text_;
  U32 length_ = 0;
};

}  // namespace Kiv
