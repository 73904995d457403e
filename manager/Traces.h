// The manager's diagnostics. A site is known by a fixed line number, which people search logs for.
#pragma once

#include <Brevlog/Brevlog.h>
#include <Kiv/Trace.h>

#include <initializer_list>
#include <optional>
#include <sstream>

namespace Hardware::Mirl::AradTcamDbMgr {

Kiv::TraceHandle const& _defaultTraceHandle();

// The trace lines of one step.
class Tracer {
 public:
  constexpr explicit Tracer(char const* stepName) : step(stepName) {}

  // Builds no text unless somebody will read it.
  void operator()(int line, int level, auto const&... pieces) const {
    Kiv::TraceFacility const& facility = _defaultTraceHandle().facility();
    bool const enabled = facility.enabled() && facility.levelEnabled(level);
    if (!enabled && !Kiv::coverageStream_) return;
    std::stringstream text;
    (text << ... << pieces);
    write(line, level, enabled, text);
  }

  char const* const step;

 private:
  void write(int line, int level, bool enabled, std::stringstream const& text) const;
};

void writeRingMessage(int& id, int line, std::size_t ring, std::initializer_list<char const*> text,
                      std::optional<U32> argument);

template <int line>
void ringMessage(std::size_t ring, std::initializer_list<char const*> text, std::optional<U32> argument = {}) {
  static int id = 0;
  if (Brevlog::theTraceFile) writeRingMessage(id, line, ring, text, argument);
}

}  // namespace Hardware::Mirl::AradTcamDbMgr
