// A flight recorder that is cheap enough to leave on. A message's text is described once; each use then
// stores only the description's id and one number in a ring buffer. For use by one thread.
#pragma once

#include <Kiv/Types.h>

#include <array>
#include <string>
#include <vector>

namespace Brevlog {

class TraceFile;

// The place of the argument in a message's text.
struct Varg {};

// The types of a message's arguments: "i" for a 32-bit integer.
class MsgFormatString {
 public:
  void put(char const* type) { types_ += type; }
  std::string const& types() const { return types_; }

 private:
  std::string types_;
};

// Describes the message of one site. The id is valid at once, the text after finish().
class KIV_EXPORT MsgDesc {
 public:
  MsgDesc(TraceFile*, char const* file, int line);

  int id() const { return id_; }
  MsgFormatString& formatString() { return format_; }
  MsgDesc& operator<<(char const* text);
  MsgDesc& operator<<(Varg);
  void finish();

 private:
  TraceFile& traceFile_;
  int id_;
  MsgFormatString format_;
  std::string text_;
  std::size_t argumentAt_ = 0;
};

// Keeps the newest `capacity` messages.
class KIV_EXPORT RingBuf {
 public:
  static constexpr std::size_t capacity = 1024;

  void startMsg(TraceFile*, int id) { pending_ = {id, 0}; }
  void push(U32 argument) { pending_.argument = argument; }
  void endMsg() { records_[static_cast<std::size_t>(written_++ % capacity)] = pending_; }

 private:
  friend class TraceFile;

  struct Record {
    int id;
    U32 argument;
  };

  std::array<Record, capacity> records_{};
  Record pending_{};
  U64 written_ = 0;
};

// The descriptions and ring buffers of a process. Destroy one before installing the next.
class KIV_EXPORT TraceFile {
 public:
  struct Message {
    std::string file;
    int line;
    std::string text;
  };

  TraceFile() = default;
  TraceFile(TraceFile const&) = delete;
  TraceFile& operator=(TraceFile const&) = delete;
  ~TraceFile();

  RingBuf& ringBuf(std::size_t index) { return rings_.at(index); }

  // Takes the address at which a site keeps its id. It is reset to 0 when this file goes, so that the site
  // describes its message to the next one.
  void msgIdArrIs(int* id) { siteIds_.push_back(id); }

  std::size_t descriptorCount() const { return descriptors_.size(); }
  // What a ring buffer holds, oldest first, with the arguments filled in.
  std::vector<Message> messages(std::size_t ring) const;

 private:
  friend class MsgDesc;

  struct Descriptor {
    Message message;
    bool hasArgument = false;
    std::size_t argumentAt = 0;
  };

  std::vector<Descriptor> descriptors_;  // the id is the index plus one
  std::vector<int*> siteIds_;
  std::array<RingBuf, 2> rings_;
};

// Null, and nothing is recorded, until the process sets it.
KIV_EXPORT extern TraceFile* theTraceFile;

}  // namespace Brevlog
