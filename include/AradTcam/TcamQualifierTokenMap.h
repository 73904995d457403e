#pragma once

#include <AradTcam/Record.h>
#include <AradTcam/TcamQualifier.h>

#include <Kiv/HashMap.h>

namespace Hardware::Mirl::AradTcam {

// Holds no state; it lets generic tools reach the token table by name.
class KIV_EXPORT TcamQualifierTokenMap : public Record<TcamQualifierTokenMap> {
 public:
  class TcamCmd;

  TcamQualifierTokenMap() = default;
  TcamQualifierTokenMap(Kiv::NboAttrLog::In* in, Kiv::StreamBogon) { read(*in); }
  TcamQualifierTokenMap(Kiv::String8::IteratorConst& it, Kiv::String8::IteratorConst const& end) { parse(it, end); }

  static Kiv::Ptr<TcamCmd> token();
};

// The short tokens by which people name qualifiers, such as "src-ip". Not an entity: it announces nothing.
class KIV_EXPORT TcamQualifierTokenMap::TcamCmd : public Kiv::PtrInterface {
 public:
  using KivCmd = Kiv::MapEntry<TcamQualifier, Kiv::String8>;
  using CmdMap = Kiv::HashMap<KivCmd, TcamQualifier, Kiv::String8>;

  // The one table of the process, filled on first use.
  static Kiv::Ptr<TcamCmd> singleton();

  Kiv::String8 cmd(TcamQualifier) const;
  void cmdIs(TcamQualifier, Kiv::String8);
  Kiv::Ptr<KivCmd> newCmd(TcamQualifier, Kiv::String8);
  Kiv::String8 cmdDel(TcamQualifier);
  Kiv::String8 cmdDel(CmdMap::Iterator&);
  void cmdDelAll();
  void cmdNotify(TcamQualifier) {}
  CmdMap const& cmdMap() const { return cmd_; }

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamCmd>;

  TcamCmd();

  CmdMap cmd_;
};

}  // namespace Hardware::Mirl::AradTcam
