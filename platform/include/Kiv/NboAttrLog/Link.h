#pragma once

#include <Kiv/Entity.h>
#include <Kiv/NboAttrLog/Message.h>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace Kiv::NboAttrLog {

class Demuxer;

// Replicates entities over one stream socket. No thread and no blocking: the caller's loop pumps it.
//
// With one writer for a published entity and its children, once both ends are pumped dry the mirror equals the
// source, or the link is closed and says why. A mirror may be that writer once entity() has answered; a write before
// that closes the link. What a silent new... mutator makes or replaces counts as a change once it is announced. A
// source that keeps changing faster than the link drains can hold back some of its changes, and entity(), for as long
// as that lasts.
//
// If both ends change one child at once, one making, announcing, removing or remaking it while the other changes it
// in any way, each before it has heard of the other's change, the link closes and names the child. Two writers of one
// scalar, of one member of a value collection or of one udf member are not caught: their changes may swap in silence,
// and later writes repair them. An end that takes an entity off the link while it stays in place, through
// kivNboAttrLogSaDel() or by clearing a child's parent, drops what the peer writes to it meanwhile; the peer then
// closes the link and names the entity, or, if it has taken its own copy off meanwhile, does so when it puts that
// back; announcing the child again through its directory sends the whole state instead. Only an announcement that
// goes out does: one that the adapter's flagNoChildMessage mutes closes the link as putting it back does.
//
// An entity put back while it owed a change sends its whole state. That writes every member of its collections, so it
// counts as their writer, as a resend after a remount does: a member that the peer has added meanwhile under another
// key, a femInfo entry for one, can then be erased at one end, outside the crossing rule.
//
// A peer that stops reading costs the buffer limit and one mark for each changed key. One that may write or announce
// is trusted with this process's time and memory. A closed link stays closed, and its mirrors keep their last state.
class KIV_EXPORT Link : public PtrInterface {
 public:
  // Whether the peer may write back; if it may not, trying closes the link. So a readOnly publication cannot cross,
  // and nothing is sent to tell.
  enum Access { readOnly, writable };

  // Takes a connected stream socket, and owns it even if it raises a RangeException: for any other kind of file, or
  // for a limit below 64 KiB.
  static Ptr<Link> open(int socket, std::size_t bufferLimit = std::size_t{256} * 1024);
  // Hands the socket what it will take without waiting, and closes it. The peer sees a clean close if that was all
  // that waited, the close message with it, and nothing that it has sent was left unread. A link that still owes
  // changes, or whose socket does not take all that it has framed, closes on an error instead, as error() tells. That
  // ends the link for every process that shares the socket, so a forked one must not destroy a link that the other
  // goes on using.
  ~Link() override;

  // Both hold the entity, and raise a NameInUseException if it, its parent, a child of it or its name in that
  // direction is on the link.
  void publish(Ptr<Entity> const&, Access);
  // The peer's entity of this name lands in this one, not in a new one. Whatever the peer lacks is removed.
  // From now until entity() answers, a write to it or to a child of it closes the link. So drop what writes to it,
  // a manager for one, together with the old link, and make that anew once the mirrors are in.
  void mount(Ptr<Entity> const&);
  // If set, a peer that announces an entity which is not mounted closes the link, and nothing of it is stored.
  // Set it unless the peer is to publish: whatever it announces is its to fill.
  void mountedOnlyIs(bool mountedOnly) { mountedOnly_ = mountedOnly; }

  // The mirror; null until its first full state, children too, is in.
  Ptr<Entity> entity(Name const&) const;

  // Reads, applies, flows out, writes; false when nothing moved. From inside a callback it does nothing.
  bool pump();

  // For the caller's poll(): wait for input always, and for output if wantsWrite(). -1 once closed.
  int socket() const { return socket_; }
  bool wantsWrite() const;

  bool isOpen() const { return socket_ >= 0; }
  // Why it closed; empty after a clean close. A close is clean only if the peer has said so, and said nothing after:
  // any other end of the stream is an error. A change of the peer's that this end cannot take is named by its attribute
  // and entity. An end that closes on an error gives up whatever it has not begun to send, so that the peer hears why:
  // it ends the frame in progress, then sends the reason, enlarging the send buffer for them as far as the kernel lets
  // it.
  String8 error() const { return error_; }

 private:
  struct Mirror {
    Ptr<Entity> entity;
    EntityId id;  // null while a mounted entity waits for the peer's
    bool isSynced = false;
    std::vector<Ptr<StreamAdapter>> guards{};  // refuse writes to the entity and the children that it had when mounted
  };

  Link(int socket, std::size_t bufferLimit);

  bool carries(Entity const&) const;
  void checkVacant(Ptr<Entity> const&, bool isNameTaken) const;
  // False once the link is closed, or a callback has dropped it and only the running pump() holds it.
  bool isListening() const;
  bool receive();
  void applyFrames();
  U64 frameEnd() const;
  // While the model's refusal of the message is handled: raises it again, saying what was refused.
  [[noreturn]] void refuse(MsgHeader const&) const;
  void applyControl(AttributeId);
  void adoptEntity();
  void acceptSynced();
  void acceptClose();
  bool transmit();
  bool isMidway() const;
  void close(String8 const& reason);
  void releaseAdapters();

  int socket_;
  String8 error_;
  bool isPumping_ = false;
  bool mountedOnly_ = false;
  bool wasReset_ = false;  // a send found that the peer had reset the connection
  Ptr<In> in_;
  Ptr<Out> out_;
  Ptr<Demuxer> demuxer_;
  std::unique_ptr<char[]> inbox_;  // what has not been read is left as it was allocated
  std::size_t inboxSize_;
  std::size_t received_ = 0;  // how much of the inbox is filled
  U64 bytesSent_ = 0;
  U64 bytesApplied_ = 0;
  std::map<Name, Ptr<Entity>> published_;
  std::map<Name, Mirror> mirrors_;
};

}  // namespace Kiv::NboAttrLog
