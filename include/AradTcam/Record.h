#pragma once

#include <MirlTcam/Schema.h>

#include <Kiv/NboAttrLog/In.h>
#include <Kiv/NboAttrLog/Out.h>
#include <Kiv/Text.h>

#include <ostream>

namespace Hardware::Mirl::AradTcam {

// The base of every value type T. Equality, the text form and the form on the attribute log all take T's fields
// in declaration order. T has four constructors:
//
//   T()                 the defaults
//   T(fields...)        stores them as given
//   T(in, StreamBogon)  reads the attribute log
//   T(it, end)          parses one text form and moves `it` past it; fields left out keep their defaults
//
// The last two raise a RangeException for input that is not a T. Only the parser tests T's own bounds.
template <class T>
class KIV_EXPORT Record {
 public:
  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const { return _fwkType(); }

  // Value('<full type name>', ** {'field': value, ...}); the bare value if T has one field, empty if none.
  Kiv::String8 strep() const;
  void write(Kiv::Ptr<Kiv::NboAttrLog::Out> const&) const;

  friend bool operator==(T const& a, T const& b) { return a.equals(b); }

 protected:
  void read(Kiv::NboAttrLog::In&);
  void parse(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end);

 private:
  bool equals(T const&) const;
};

template <class T>
Kiv::String8 valueToStrep(Record<T> const& record) {
  return record.strep();
}

template <class T>
std::ostream& operator<<(std::ostream& stream, Record<T> const& record) {
  return stream << record.strep();
}

template <class T>
Kiv::NboAttrLog::Out* operator<<(Kiv::Ptr<Kiv::NboAttrLog::Out> const& out, Record<T> const& record) {
  record.write(out);
  return out.get();
}

}  // namespace Hardware::Mirl::AradTcam
