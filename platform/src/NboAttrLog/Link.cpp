#include <Kiv/KivType.h>
#include <Kiv/NboAttrLog/Demuxer.h>
#include <Kiv/NboAttrLog/Link.h>

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace Kiv::NboAttrLog {
namespace {

constexpr std::size_t minBufferLimit = std::size_t{64} << 10;
constexpr std::size_t inboxSize = std::size_t{64} << 10;
// So that a peer that never pauses cannot keep pump() from returning.
constexpr int maxReadsPerPump = 4;

constexpr U32 liveFlags = StreamAdapter::flagLive | StreamAdapter::flagFlowControlled;
constexpr U32 arrivingFlags = liveFlags | StreamAdapter::flagArriving;

constexpr char const* closedMidway = "closed by the peer with changes under way";
constexpr char const* droppedUnsent = "dropped with changes unsent";

bool isTransient(int error) { return error == EAGAIN || error == EINTR; }

ssize_t sendNow(int socket, std::string_view bytes) {
  return ::send(socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

// Hands over what waits, as far as the socket takes it without waiting. If that is not all, and no more than
// `worthRoom` is left, the send buffer is enlarged as far as setsockopt() lets it grow, and the rest goes too if it
// fits then. A buffer that the kernel has grown further by itself keeps what it holds, and takes no more.
void sendLast(int socket, Out& out, std::size_t worthRoom) {
  auto const send = [&] { out.consume(static_cast<std::size_t>(std::max<ssize_t>(0, sendNow(socket, out.bytes())))); };
  send();
  if (out.bytes().empty() || out.bytes().size() > worthRoom) return;
  constexpr int largest = std::numeric_limits<int>::max();
  ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &largest, sizeof largest);
  send();
}

// Reads away what has arrived and what arrives meanwhile, up to a bound that a peer which never pauses cannot keep
// the close from. A TCP socket that is closed with input unread resets the connection, which throws away what it still
// holds to send, the reason for the close too. So do bytes that arrive after the close: those that the peer goes on
// sending, or that its kernel still held. Reading opens the window for those, and on the loopback they come at once.
void discardArrived(int socket) {
  constexpr std::size_t bound = std::size_t{16} << 20;
  char scrap[16384];  // not the inbox, which may still hold the frame in hand
  for (std::size_t discarded = 0; discarded < bound;) {
    ssize_t const count = ::recv(socket, scrap, sizeof scrap, MSG_DONTWAIT);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    discarded += static_cast<std::size_t>(count);
  }
}

// Frames cross a stream in any slices. Other sockets keep the slices apart, or lose them.
bool isConnectedStream(int socket) {
  int type = 0;
  socklen_t typeSize = sizeof type;
  sockaddr peer{};  // only whether there is a peer matters, so a longer address may be cut short
  socklen_t peerSize = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &typeSize) == 0 && type == SOCK_STREAM &&
         ::getpeername(socket, &peer, &peerSize) == 0;
}

// Names a message of the peer's that could not be taken, beside the text of the exception that is being handled, which
// says only what was wrong with it.
[[noreturn]] void throwRefused(std::string_view message) {
  throwRangeException(String8::join({"the peer's ", message, ": ", currentExceptionText()}));
}

// What a message to the link is called where it ends before what it holds.
std::string_view nameOf(AttributeId message) {
  switch (message) {
    case newEntityMessage:
      return "new-entity message";
    case syncedMessage:
      return "synced message";
    case failureMessage:
      return "failure message";
    case closeMessage:
      return "close message";
    case droppedMessage:
      return "dropped message";
    case heardMessage:
      return "heard message";
    case backMessage:
      return "back message";
    default:
      return "message to the link";
  }
}

bool hasArrived(int socket) {
  char byte = 0;
  return ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

[[noreturn]] void throwAbout(Entity const& entity, std::string_view problem) {
  throwRangeException(String8::join({"the peer's ", entity.name(), problem}));
}

// The reason as the peer hears it. A long one keeps its start and its end, which says what happened.
String8 briefReason(std::string_view reason) {
  constexpr std::size_t maxSize = 1024;
  constexpr std::string_view cut = "...";
  if (reason.size() <= maxSize) return String8(reason);
  std::size_t const half = (maxSize - cut.size()) / 2;
  return String8::join({reason.substr(0, half), cut, reason.substr(reason.size() - half)});
}

}  // namespace

Ptr<Link> Link::open(int socket, std::size_t bufferLimit) {
  if (socket < 0) throwRangeException("socket < 0 not allowed");
  if (!isConnectedStream(socket)) {
    ::close(socket);
    throwRangeException("socket is not a connected stream socket");
  }
  Ptr<Link> link = new Link(socket, bufferLimit);
  if (bufferLimit < minBufferLimit) throwRangeException("bufferLimit < 65536 not allowed");
  return link;
}

Link::Link(int socket, std::size_t bufferLimit)
    : socket_(socket),
      in_(new In),
      out_(new Out(bufferLimit, in_, format("socket %d", socket))),
      demuxer_(new Demuxer(
          out_, [this](String8 const& reason) { close(reason); },
          [this] { return bytesApplied_ + (in_->end() ? frameEnd() : 0); })),
      inbox_(std::make_unique_for_overwrite<char[]>(inboxSize)),
      inboxSize_(inboxSize) {}

Link::~Link() { close(demuxer_->owesAnything() ? droppedUnsent : ""); }

// Entities

// A directory travels with its children, so neither can go a second time by itself.
bool Link::carries(Entity const& entity) const {
  auto const isCarried = [&](auto const& relative) { return relative && relative->kivNboAttrLogSa(out_); };
  return isCarried(&entity) || isCarried(entity.rawParent()) ||
         std::ranges::any_of(entity.replicatedChildren(), isCarried);
}

void Link::checkVacant(Ptr<Entity> const& entity, bool isNameTaken) const {
  if (!ValidPtr<Entity>(entity)->kivHasAttrLogInterface()) {
    throwRangeException(String8::join({entity->name(), " cannot be replicated"}));
  }
  if (isNameTaken || carries(*entity)) {
    throwNameInUseException(String8::join({entity->name(), " is on this link already"}));
  }
}

void Link::publish(Ptr<Entity> const& entity, Access access) {
  // Looked up once, for the check and for the entry. Only a close, which clears them all, can take the place away.
  auto const place = entity ? published_.lower_bound(entity->name()) : published_.end();
  checkVacant(entity, place != published_.end() && place->first == entity->name());
  if (!isOpen()) return;
  U32 const flags = access == writable ? liveFlags : liveFlags | StreamAdapter::flagReadOnlyProxy;
  try {
    Ptr<StreamAdapter> const adapter = entity->kivNboAttrLogSaIs(flags, 0, out_, nullptr);
    adapter->kivOnInit();
    demuxer_->awaitFirstState(*adapter);
    adapter->doSerializeOrphan();
    if (isOpen()) published_.emplace_hint(place, entity->name(), entity);
  } catch (...) {
    close(currentExceptionText());
  }
}

void Link::mount(Ptr<Entity> const& entity) {
  checkVacant(entity, entity && mirrors_.contains(entity->name()));
  Mirror& mirror = mirrors_[entity->name()];
  mirror.entity = entity;
  if (!isOpen()) return;
  mirror.guards.push_back(entity->kivNboAttrLogSaIs(arrivingFlags, 0, out_, nullptr));
  for (Ptr<Entity> const& child : entity->replicatedChildren()) {
    mirror.guards.push_back(child->kivNboAttrLogSaIs(arrivingFlags, StreamAdapter::childAux, out_, nullptr));
  }
}

Ptr<Entity> Link::entity(Name const& name) const {
  auto const it = mirrors_.find(name);
  return it != mirrors_.end() && it->second.isSynced ? it->second.entity : nullptr;
}

void Link::adoptEntity() {
  in_->needSection(PayloadSection::type);
  String8 const typeName = in_->nextString();
  Ptr<KivType const> const type = KivType::find(typeName);
  if (!type) throwRangeException(String8::join({"unknown type ", typeName}));

  in_->needSection(PayloadSection::arguments);
  std::size_t const start = in_->position();
  Ptr<Entity> const announced = [&] {
    try {
      return type->newEntity(in_, liveFlags, 0, nullptr);
    } catch (RangeException const&) {
      // The name comes first, so it is whole unless reading it was what failed, which then fails again.
      in_->positionIs(start);
      throwRefused(String8::join({"announcement of ", in_->nextString()}));
    }
  }();
  std::string_view const arguments = in_->readSince(start);

  in_->needSection(PayloadSection::entityId);
  EntityId const id = in_->nextEntityId();
  demuxer_->checkEphemeralEntityDeletion(nullptr, id, true);

  if (mountedOnly_ && !mirrors_.contains(announced->name())) throwAbout(*announced, " is not mounted");
  Mirror& mirror = mirrors_.try_emplace(announced->name(), Mirror{announced, {}}).first->second;
  if (mirror.id) throwAbout(*announced, " is on this link already");
  if (type != mirror.entity->fwkType()) throwAbout(*announced, " is not of the mounted entity's type");
  Ptr<StreamAdapter> const adapter = mirror.entity->kivNboAttrLogSaIs(arrivingFlags, 0, out_, nullptr);
  if (mirror.entity != announced) {
    Ptr<Out> const mounted = new Out;
    adapter->serializeArguments(mounted);
    if (mounted->bytes() != arguments) throwAbout(*announced, " was made with other arguments than the mounted entity");
  }
  adapter->doEntityIdIs(id, demuxer_, true);
  mirror.id = id;
}

void Link::acceptSynced() {
  auto const it = mirrors_.find(in_->nextString());
  EntityId const id = in_->nextEntityId();
  if (it == mirrors_.end() || !id || it->second.id != id) throwRangeException("message for an unknown entity");
  Mirror& mirror = it->second;
  mirror.isSynced = true;

  auto const admitWrites = [&](Ptr<Entity> const& entity) {
    if (Ptr<StreamAdapter> const adapter = entity->kivNboAttrLogSa(out_))
      adapter->flagIs(StreamAdapter::flagArriving, false);
  };
  admitWrites(mirror.entity);
  std::ranges::for_each(mirror.entity->replicatedChildren(), admitWrites);
  mirror.guards = std::vector<Ptr<StreamAdapter>>();
}

void Link::applyControl(AttributeId message) {
  if (message == newEntityMessage) {
    adoptEntity();
  } else if (message == syncedMessage) {
    acceptSynced();
  } else if (message == failureMessage) {
    throwRangeException(String8::join({"closed by the peer: ", in_->nextString()}));
  } else if (message == closeMessage) {
    acceptClose();
  } else if (message == heardMessage) {
    demuxer_->peerHeardIs(in_->next<U64>(), bytesSent_);
  } else if (message == droppedMessage) {
    demuxer_->peerDroppedIs(in_->nextEntityId());
  } else if (message == backMessage) {
    demuxer_->peerBackIs(in_->nextEntityId());
  }
}

void Link::acceptClose() {
  U64 const heard = in_->next<U64>();
  // It is the peer's last word.
  if (frameEnd() != received_ || hasArrived(socket_)) throwRangeException("bytes after the peer's close message");
  close(heard != bytesSent_ || isMidway() ? closedMidway : "");
}

// The socket

bool Link::wantsWrite() const {
  return isOpen() && (!out_->bytes().empty() || demuxer_->hasPassesToRun() || demuxer_->hasReportsToSend());
}

bool Link::pump() {
  // Every announcement expects any exception, so that is how a callback is known.
  if (!isOpen() || isPumping_ || Expect::inForce(Expect::any)) return false;
  Pin const pin(*this);
  bool moved = false;
  isPumping_ = true;
  try {
    moved = receive();
    if (isOpen()) {
      moved |= demuxer_->runPasses();
      moved |= demuxer_->sendReports();
      moved |= transmit();
    }
  } catch (...) {
    close(currentExceptionText());
  }
  isPumping_ = false;
  if (!isOpen()) releaseAdapters();
  return moved || !isOpen();
}

bool Link::isListening() const { return isOpen() && references() > 1; }

bool Link::receive() {
  bool moved = false;
  for (int reads = 0; reads < maxReadsPerPump && isListening(); ++reads) {
    // The inbox grows only when one frame has filled it, never on the word of a declared length.
    if (received_ == inboxSize_) {
      auto grown = std::make_unique_for_overwrite<char[]>(2 * inboxSize_);
      std::memcpy(grown.get(), inbox_.get(), received_);
      inbox_ = std::move(grown);
      inboxSize_ *= 2;
    }
    std::size_t const wanted = inboxSize_ - received_;
    ssize_t const count = ::recv(socket_, inbox_.get() + received_, wanted, MSG_DONTWAIT);
    if (count < 0 && !isTransient(errno)) throw std::system_error(errno, std::generic_category(), "receive");
    // A reset that a send has met says more than the end of the stream that follows it.
    if (count == 0 && wasReset_) throw std::system_error(ECONNRESET, std::generic_category(), "send");
    if (count == 0) close(received_ != 0 || isMidway() ? closedMidway : "the peer has gone without closing the link");
    if (count <= 0) break;

    moved = true;
    received_ += static_cast<std::size_t>(count);
    applyFrames();
    if (static_cast<std::size_t>(count) < wanted) break;
  }
  return moved;
}

void Link::applyFrames() {
  std::span<char> rest(inbox_.get(), received_);
  while (rest.size() >= sizeof(U32) && isListening()) {
    in_->bytesIs(rest);
    std::size_t const length = in_->nextU32();
    if (length > maxFrameSize) throwRangeException("frame too long");
    if (length > in_->unread()) break;

    MsgHeader const header = in_->frameIs(in_->nextBytes(length));
    if (header.entityId == controlEntityId) {
      try {
        applyControl(header.attributeId);
      } catch (TruncatedException const&) {
        throwRefused(nameOf(header.attributeId));
      }
    } else {
      try {
        demuxer_->deliver(header);
      } catch (RangeException const&) {
        refuse(header);
      }
    }
    rest = rest.subspan(sizeof(U32) + length);
  }
  in_->bytesIs({});
  bytesApplied_ += received_ - rest.size();
  std::memmove(inbox_.get(), rest.data(), rest.size());
  received_ = rest.size();
}

// Of the frame that is being applied, whose closing token the input no longer shows.
U64 Link::frameEnd() const { return static_cast<U64>(in_->end() + sizeof(TransactToken) - inbox_.get()); }

// A value that the model refuses says what is wrong with it; the reason adds where it was.
void Link::refuse(MsgHeader const& header) const {
  Ptr<StreamAdapter> const adapter = demuxer_->reactor(header.entityId);
  Entity const* const entity = adapter ? adapter->kivNotifierEntity() : nullptr;
  if (!entity || header.attributeId == transactionMessage) throw;
  // A removal goes under the negated id.
  auto const id = static_cast<AttributeId>(std::abs(std::int64_t{header.attributeId}));
  throwRefused(String8::join({"change of ", entity->attributeString(id), " in ", entity->fullName()}));
}

bool Link::transmit() {
  if (out_->bytes().empty()) return false;
  ssize_t const count = sendNow(socket_, out_->bytes());
  if (count >= 0) {
    out_->consume(static_cast<std::size_t>(count));
    bytesSent_ += static_cast<U64>(count);
    return true;
  }
  int const error = errno;
  if (isTransient(error)) return false;
  // What the peer sent before it went still counts, and may say why.
  wasReset_ |= error == ECONNRESET;
  if (receive()) return true;
  throw std::system_error(error, std::generic_category(), "send");
}

bool Link::isMidway() const {
  auto const isArriving = [](auto const& named) { return named.second.id && !named.second.isSynced; };
  return !out_->bytes().empty() || demuxer_->owesAnything() || demuxer_->awaitsAnything() ||
         demuxer_->hasReportsToSend() || std::ranges::any_of(mirrors_, isArriving);
}

void Link::close(String8 const& reason) {
  if (!isOpen()) return;
  Pin const pin(*this);
  error_ = reason;
  if (error_.empty()) {
    std::size_t const waiting = out_->bytes().size();
    writeMessage(out_, {controlEntityId, closeMessage}, [&] { out_ << bytesApplied_; });
    // Only the close message is worth the room: a close is clean only if all that waited before it goes too.
    std::size_t const closing = out_->bytes().size() - waiting;
    sendLast(socket_, *out_, closing);
    if (out_->bytes().size() > closing) error_ = droppedUnsent;
  }
  if (!error_.empty()) {
    // The reason tells the peer more than whatever was to follow the frame in progress, which the peer cannot read
    // past. So what waits is the rest of that frame and the reason, and all of it is worth the room.
    out_->dropUnbegun();
    String8 const brief = briefReason(error_.view());
    writeMessage(out_, {controlEntityId, failureMessage}, [&] { out_ << brief; });
    sendLast(socket_, *out_, out_->bytes().size());
  }
  discardArrived(socket_);
  ::close(std::exchange(socket_, -1));
  published_.clear();
  // During a pump an adapter may be running; pump() releases them when it ends.
  if (!isPumping_) releaseAdapters();
}

void Link::releaseAdapters() {
  demuxer_->close();
  for (auto& named : mirrors_) named.second.guards.clear();
}

}  // namespace Kiv::NboAttrLog
