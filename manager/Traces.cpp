/*
 * Sends the manager's trace lines out as text and its ring messages as an id with an optional
 * number.
 */
#include "manager/Traces.h"

namespace Hardware::Mirl::AradTcamDbMgr {

constexpr char const* modelFile = "AradTcamDbMgrSm";

Kiv::TraceHandle const& _defaultTraceHandle() {
  static Kiv::TraceHandle const handle("AradTcamDbMgrSm", false);
  return handle;
}

void Tracer::write(int line, int level, bool enabled, std::stringstream const& text) const {
  Kiv::traceHelper(_defaultTraceHandle().facility(), "<unknown>", text, level, enabled, modelFile, line, step);
}

void writeRingMessage(int& id, int line, std::size_t ring, std::initializer_list<char const*> text,
                      std::optional<U32> argument) {
  Brevlog::TraceFile* const file = Brevlog::theTraceFile;
  // Zero means that the current trace file has no description of this site yet. Registering the
  // id's address lets that file reset it to 0 when destroyed; a stale id would otherwise point
  // into the next file's descriptions.
  if (id == 0) {
    Brevlog::MsgDesc description(file, modelFile, line);
    id = description.id();
    file->msgIdArrIs(&id);
    if (argument) description.formatString().put("i");
    for (char const* piece : text) description << piece;
    if (argument) description << Brevlog::Varg();
    description.finish();
  }
  Brevlog::RingBuf& buffer = file->ringBuf(ring);
  buffer.startMsg(file, id);
  if (argument) buffer.push(*argument);
  buffer.endMsg();
}

}  // namespace Hardware::Mirl::AradTcamDbMgr
