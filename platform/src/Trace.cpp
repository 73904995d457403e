/*
 * Keeps one registry of named trace facilities for the process and writes out trace messages. A
 * message goes to the trace stream if the caller passes it as enabled, and to the coverage stream
 * whenever one is set, so both, one or neither may get it.
 */
#include <Kiv/Trace.h>

#include <iostream>
#include <map>
#include <mutex>
#include <sstream>

namespace Kiv {

std::ostream* traceStream_ = &std::clog;
std::ostream* coverageStream_ = nullptr;

TraceFacility& TraceFacility::named(String8 const& name) {
  // Never destroyed, so that other statics can trace while the process exits.
  static auto& facilities = *new std::map<String8, TraceFacility>;
  static std::mutex mutex;
  std::scoped_lock const lock(mutex);
  return facilities.try_emplace(name, TraceFacility(name)).first->second;
}

TraceHandle::TraceHandle(String8 const& name, bool enable) : facility_(TraceFacility::named(name)) {
  // A handle made with `enable` false leaves a facility that is already enabled as it is.
  if (enable) facility_.enabledIs(true);
}

void traceHelper(TraceFacility const& facility, String8 const& subject, std::stringstream const& text, int level,
                 bool enabled, char const* file, int line, char const* function) {
  for (std::ostream* stream : {enabled ? traceStream_ : nullptr, coverageStream_}) {
    if (!stream) continue;
    *stream << facility.name() << ' ' << level << ' ' << subject << ' ' << file << ':' << line << ' ' << function
            << ": " << text.str() << '\n';
  }
}

}  // namespace Kiv
