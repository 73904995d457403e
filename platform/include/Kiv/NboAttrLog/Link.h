#pragma once

#include <Kiv/Entity.h>
#include <Kiv/NboAttrLog/Message.h>

#include <cstddef>
#include <map>
#include <vector>

namespace Kiv::NboAttrLog {

class Demuxer;

// Replicates entities over one stream socket. No thread and no blocking: the caller's loop pumps it.
//
// With one writer for a published entity and its children, once both ends are pumped dry the mirror equals the
// source, or the link is closed and says why. A mirror may be that writer once entity() has answered, not before.
// A peer that stops reading costs the buffer limit and one mark for each changed key. A closed link stays closed,
// and its mirrors keep their last state.
class KIV_EXPORT Link : public PtrInterface {
 public:
  enum Access { readOnly, writable };  // whether the peer may write back; if it may not, trying closes the link

  // Owns the socket, even if it raises a RangeException for a limit below 64 KiB.
  static Ptr<Link> open(int socket, std::size_t bufferLimit = std::size_t{256} * 1024);
  // Hands the socket what it will take without waiting, and closes it.
  ~Link() override;

  // Both hold the entity, and raise a NameInUseException if it, its parent, a child of it or its name in that
  // direction is on the link.
  void publish(Ptr<Entity> const&, Access);
  // The peer's entity of this name lands in this one, not in a new one. Whatever the peer lacks is removed.
  void mount(Ptr<Entity> const&);

  // The mirror; null until its first full state, children too, is in.
  Ptr<Entity> entity(Name const&) const;

  // Reads, applies, flows out, writes; false when nothing moved. From inside a callback it does nothing.
  bool pump();

  // For the caller's poll(): wait for input always, and for output if wantsWrite(). -1 once closed.
  int socket() const { return socket_; }
  bool wantsWrite() const;

  bool isOpen() const { return socket_ >= 0; }
  // Why it closed; empty after a clean close.
  String8 error() const { return error_; }

 private:
  struct Mirror {
    Ptr<Entity> entity;
    EntityId id;  // null while a mounted entity waits for the peer's
    bool isSynced = false;
  };

  Link(int socket, std::size_t bufferLimit);

  bool carries(Entity const&) const;
  void checkVacant(Ptr<Entity> const&, bool isNameTaken) const;
  // False once the link is closed, or a callback has dropped it and only the running pump() holds it.
  bool isListening() const;
  bool receive();
  void applyFrames();
  void applyControl(AttributeId);
  void adoptEntity();
  bool reportSynced();
  bool transmit();
  bool isMidway() const;
  void close(String8 const& reason);

  int socket_;
  String8 error_;
  bool isPumping_ = false;
  Ptr<In> in_;
  Ptr<Out> out_;
  Ptr<Demuxer> demuxer_;
  std::vector<char> inbox_;
  std::size_t received_ = 0;  // how much of the inbox is filled
  std::map<Name, Ptr<Entity>> published_;
  std::vector<EntityId> unsynced_;  // publications whose first full state is still going out
  std::map<Name, Mirror> mirrors_;
};

}  // namespace Kiv::NboAttrLog
