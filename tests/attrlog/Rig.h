#pragma once

#include <AradTcam.h>
#include <AradUdfTypes.h>

#include <Kiv/NboAttrLog/Demuxer.h>

#include <string>
#include <vector>

#include "support/Listener.h"

namespace Support {

using namespace Hardware::Mirl::AradTcam;
using namespace Kiv::NboAttrLog;
using Hardware::Mirl::FapId;
using Kiv::EntityId;
using Kiv::Ptr;
using Sa = Kiv::StreamAdapter;
using Lines = std::vector<std::string>;

inline constexpr U32 live = Sa::flagLive | Sa::flagFlowControlled;

inline std::string hex(std::string_view bytes) {
  std::string text;
  for (char const c : bytes) text += Kiv::format("%02x", static_cast<U8>(c)).view();
  return text;
}

std::string payload(auto const&... values) {
  Ptr<Out> const out = new Out;
  ((out << values), ...);
  return std::string(out->bytes());
}

// A whole frame, as a peer would write it.
std::string frame(EntityId entity, Kiv::AttributeId id, auto const&... values) {
  Ptr<Out> const out = new Out;
  writeMessage(out, {entity, id}, [&] { out->putBytes(payload(values...)); });
  return std::string(out->bytes());
}

// The ids of the link's own messages in a stream, in order.
inline std::vector<Kiv::AttributeId> controlMessages(std::string stream) {
  std::vector<Kiv::AttributeId> ids;
  for (In frames(stream); frames.unread() != 0;) {
    In message(frames.nextBytes(frames.nextU32()));
    if (message.nextEntityId() == controlEntityId) ids.push_back(message.nextint());
  }
  return ids;
}

inline TcamRequest request(U32 chip, U32 id = 1) { return {{FapId(chip), dbIpPacl}, id, {}, 1, {}, 0, {}, 0, {}}; }

// Calls a function for every change of an entity.
template <class T>
Ptr<Kiv::PtrInterface> reactTo(Ptr<T> const& entity, std::function<void()> const& react) {
  return listen(entity, [react](Kiv::AttributeId, void const*) { react(); });
}

// One end of a log without a transport, to drive adapters by hand.
class Rig {
 public:
  struct ScriptedDemuxer : Demuxer {
    using Demuxer::Demuxer;
    EntityId newEntityId() override { return nextId ? std::exchange(nextId, nullptr)() : Demuxer::newEntityId(); }
    std::function<EntityId()> nextId;
  };

  Ptr<In> const in = new In;
  Ptr<Out> const out = new Out(Out::defaultLimit, in, "the peer");
  std::string failure;
  Ptr<ScriptedDemuxer> const demuxer =
      new ScriptedDemuxer(out, [this](auto const& reason) { failure = reason.view(); });

  template <class T>
  auto attach(Ptr<T> const& entity, U32 flags = live, Kiv::PtrInterface* channel = nullptr) const {
    Ptr<Sa> const adapter = entity->kivNboAttrLogSaIs(flags, 0, out, channel);
    adapter->kivOnInit();
    return Kiv::dynamicCast<typename T::KivNboAttrLogSa>(adapter);
  }

  // The output is full once more than this has been written. Negative makes it full now.
  void roomIs(int bytes) const { out->limitIs(Out::maxMessageSize() + static_cast<std::size_t>(bytes)); }

  // Takes the messages that were written, each as its attribute id or as "begin 258", "abort 258" or "end 258".
  Lines take() const {
    std::string bytes(out->bytes());
    out->consume(bytes.size());
    Lines lines;
    for (In frames(bytes); frames.unread() != 0;) {
      In message;
      Kiv::AttributeId const id = message.frameIs(frames.nextBytes(frames.nextU32())).attributeId;
      lines.push_back(std::to_string(id == transactionMessage ? message.nextint() : id));
      if (id == transactionMessage) lines.back().insert(0, std::array{"begin ", "abort ", "end "}.at(message.nextU8()));
    }
    return lines;
  }

  void apply(Sa& adapter, Kiv::AttributeId id, std::string bytes) const {
    in->bytesIs(bytes);
    adapter.handleAttrDeserialization(id, {}, static_cast<U32>(bytes.size()), nullptr);
  }

  static void resend(Sa& adapter, Kiv::AttributeId id, std::string bytes) {
    adapter.handleAttrDeserialization(id, {}, static_cast<U32>(bytes.size()), new In(bytes));
  }
};

}  // namespace Support
