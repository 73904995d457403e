#pragma once

#include <Kiv/NboAttrLog/Link.h>

#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

namespace Support {

using Kiv::NboAttrLog::Link;

inline constexpr std::size_t smallestBuffer = std::size_t{64} << 10;

inline std::pair<int, int> socketPair() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::system_error(errno, std::generic_category());
  return {ends[0], ends[1]};
}

// Two ends of a TCP connection over the loopback interface.
inline std::pair<int, int> loopbackPair() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* const named = reinterpret_cast<sockaddr*>(&address);
  socklen_t length = sizeof address;
  int const listener = ::socket(AF_INET, SOCK_STREAM, 0);
  int const near = ::socket(AF_INET, SOCK_STREAM, 0);
  bool const isConnected = ::bind(listener, named, length) == 0 && ::listen(listener, 1) == 0 &&
                           ::getsockname(listener, named, &length) == 0 && ::connect(near, named, length) == 0;
  int const far = isConnected ? ::accept(listener, nullptr, nullptr) : -1;
  int const error = errno;
  ::close(listener);
  if (far < 0) {
    ::close(near);
    throw std::system_error(error, std::generic_category());
  }
  return {near, far};
}

// A link whose peer is the test itself.
class TappedLink {
 public:
  explicit TappedLink(std::size_t bufferLimit = smallestBuffer, bool overTcp = false) {
    auto const [near, far] = overTcp ? loopbackPair() : socketPair();
    link = Link::open(near, bufferLimit);
    far_ = far;
  }
  TappedLink(TappedLink const&) = delete;
  ~TappedLink() { hangUp(); }

  Link* operator->() const { return link.get(); }

  // Takes up to `count` of the bytes that the link has written.
  std::string read(std::size_t count) const {
    std::string bytes(count, '\0');
    bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(0, recv(far_, bytes.data(), count, MSG_DONTWAIT))));
    return bytes;
  }

  // Returns how many of the bytes the socket took.
  std::size_t write(std::string_view bytes) const {
    return static_cast<std::size_t>(
        std::max<ssize_t>(0, send(far_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL)));
  }

  // All that the link has to say.
  std::string drain() const {
    std::string all;
    for (bool moved = true; moved;) {
      moved = link->pump();
      std::string const bytes = read(smallestBuffer);
      moved |= !bytes.empty();
      all += bytes;
    }
    return all;
  }

  // How many of the bytes that the link has written wait to be read.
  std::size_t unread() const {
    int count = 0;
    ioctl(far_, FIONREAD, &count);
    return static_cast<std::size_t>(count);
  }

  // Has the link act on the bytes, or on as many as it takes before it closes.
  void feed(std::string_view bytes) const {
    do bytes.remove_prefix(write(bytes));
    while (link->pump());
  }

  void hangUp() {
    if (far_ >= 0) close(std::exchange(far_, -1));
  }

  Kiv::Ptr<Link> link;

 private:
  int far_;
};

// Two links whose bytes the test carries from one to the other, in slices of its choosing.
class Relay {
 public:
  explicit Relay(bool hasSmallestBuffers = true, std::size_t bufferLimit = smallestBuffer, bool overTcp = false)
      : ends_{TappedLink(bufferLimit, overTcp), TappedLink(bufferLimit, overTcp)} {
    for (TappedLink const& end : ends_) {
      int const smallest = 1;
      if (hasSmallestBuffers) setsockopt(end->socket(), SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest);
    }
  }

  Link& end(std::size_t side) const { return *ends_[side].link; }
  std::string errors() const { return std::string(ends_[0]->error().view()) + ends_[1]->error().c_str(); }

  // Pumps one side and carries up to `slice` of its bytes to the other. False if nothing moved.
  bool step(std::size_t side, std::size_t slice) {
    bool const pumped = pump(side);
    std::string& inFlight = inFlight_[side];
    if (inFlight.empty()) inFlight = take(side, slice);
    std::size_t const delivered = ends_[1 - side].write(inFlight);
    inFlight.erase(0, delivered);
    return pumped || delivered != 0;
  }

  // Pumps one side and carries its first whole frame to the other, keeping back the rest for later steps.
  void stepFrame(std::size_t side) {
    pump(side);
    std::string& inFlight = inFlight_[side];
    inFlight += take(side, smallestBuffer);
    if (inFlight.size() < sizeof(U32)) return;
    std::size_t const size = sizeof(U32) + (U32{U8(inFlight[0])} << 24 | U32{U8(inFlight[1])} << 16 |
                                            U32{U8(inFlight[2])} << 8 | U32{U8(inFlight[3])});
    if (inFlight.size() >= size) inFlight.erase(0, ends_[1 - side].write(std::string_view(inFlight).substr(0, size)));
  }

  // Steps both sides until nothing moves, with slices that `slice` draws.
  void settle(auto&& slice) {
    for (bool moved = true; std::exchange(moved, false);) {
      for (std::size_t const side : {0U, 1U}) moved |= step(side, slice());
    }
  }

  // Pumps both sides until nothing moves, and carries what one side sends in slices, but for its last `kept` bytes.
  // What the other side sends waits meanwhile, as if its peer did not read.
  void carry(std::size_t side, auto&& slice, std::size_t kept = 0) {
    std::string& inFlight = inFlight_[side];
    for (bool moved = true; std::exchange(moved, false);) {
      moved |= pump(side);
      inFlight += take(side, smallestBuffer);
      std::size_t const ready = std::min(slice(), inFlight.size() - std::min(kept, inFlight.size()));
      std::size_t const delivered = ends_[1 - side].write(std::string_view(inFlight).substr(0, ready));
      inFlight.erase(0, delivered);
      moved |= delivered != 0;
      moved |= pump(1 - side);
    }
  }

  // Bytes that reach the other side after all that one side has sent so far, as if it had sent them too.
  void forge(std::size_t side, std::string_view bytes) {
    while (waiting(side) != 0) inFlight_[side] += take(side, smallestBuffer);
    inFlight_[side] += bytes;
  }

  // Ends the stream towards one side, as its peer's close would. What that side has sent and the relay has not taken is
  // dropped.
  void hangUp(std::size_t side) {
    while (waiting(side) != 0) take(side, smallestBuffer);
    ends_[side].hangUp();
  }

  // Drops one side's link, which closes it. The relay goes on taking what it sent.
  void drop(std::size_t side) { ends_[side].link = nullptr; }

  // Of what one side has sent, how much the relay has not yet taken.
  std::size_t waiting(std::size_t side) const { return ends_[side].unread(); }

  std::array<std::size_t, 2> sent{};  // bytes, by the side that sent them
  bool isRecording = false;           // if set, `recorded` keeps the bytes themselves
  std::array<std::string, 2> recorded{};

 protected:
  std::array<TappedLink, 2> ends_;

 private:
  bool pump(std::size_t side) const { return ends_[side].link && ends_[side]->pump(); }

  std::string take(std::size_t side, std::size_t count) {
    std::string bytes = ends_[side].read(count);
    sent[side] += bytes.size();
    if (isRecording) recorded[side] += bytes;
    return bytes;
  }

  std::array<std::string, 2> inFlight_;
};

}  // namespace Support
