#pragma once

#include <Kiv/String.h>

#include <bitset>
#include <iosfwd>

namespace Kiv {

// The switches of one source of trace lines. A line is enabled when the facility and its level (0 to 9) are.
class KIV_EXPORT TraceFacility {
 public:
  // The process's facility of this name. It is made on first use, with everything off, and never goes.
  static TraceFacility& named(String8 const& name);

  String8 const& name() const { return name_; }
  bool enabled() const { return enabled_; }
  void enabledIs(bool on) { enabled_ = on; }
  bool levelEnabled(int level) const { return levels_.test(static_cast<std::size_t>(level)); }
  void levelEnabledIs(int level, bool on) { levels_.set(static_cast<std::size_t>(level), on); }

 private:
  explicit TraceFacility(String8 name) : name_(std::move(name)) {}

  String8 name_;
  bool enabled_ = false;
  std::bitset<10> levels_;
};

// A module's hold on its facility.
class KIV_EXPORT TraceHandle {
 public:
  // With `enable` false the facility stays as the process has set it.
  TraceHandle(String8 const& name, bool enable);

  TraceFacility& facility() const { return facility_; }

 private:
  TraceFacility& facility_;
};

// Where enabled lines go; std::clog unless the process says otherwise.
KIV_EXPORT extern std::ostream* traceStream_;
// If set, receives every line that is reached, enabled or not.
KIV_EXPORT extern std::ostream* coverageStream_;

// Writes "<facility> <level> <subject> <file>:<line> <function>: <text>" and a line end.
KIV_EXPORT void traceHelper(TraceFacility const&, String8 const& subject, std::stringstream const& text, int level,
                            bool enabled, char const* file, int line, char const* function);

}  // namespace Kiv
