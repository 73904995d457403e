/*
 * Maps TCAM qualifiers to the words that stand for them in text, such as ipv4_dip to "dst-ip". One
 * table serves the whole process: token() leads to singleton(), and the constructor fills the
 * table through the same cmdIs() that callers can use. The table stays writable, so a change made
 * through one pointer is seen by every holder.
 */
#include "entities/Mutators.h"
#include "schema/Records.h"

namespace Hardware::Mirl::AradTcam {

using TcamCmd = TcamQualifierTokenMap::TcamCmd;
using S = Model::Schema<TcamCmd>;

// Several qualifiers share a word, so a word can't be turned back into one qualifier:
// ipv6_sip_low_0 and ipv6_sip_low_32 both give "src-ipv6-low", and ipv4_ttl and ipv6_hop_limit
// both give "ttl".
TcamCmd::TcamCmd() {
  static constexpr std::pair<TcamQualifier, char const*> tokens[] = {
      {ipv6_sip_low_0, "src-ipv6-low"},
      {ipv6_sip_low_32, "src-ipv6-low"},
      {ipv6_sip_high_0, "src-ipv6-high"},
      {ipv6_sip_high_32, "src-ipv6-high"},
      {ipv6_dip_low_0, "dst-ipv6-low"},
      {ipv6_dip_low_32, "dst-ipv6-low"},
      {ipv6_dip_high_0, "dst-ipv6-high"},
      {ipv6_dip_high_32, "dst-ipv6-high"},
      {ipv6_next_prtcl, "ipv6-next-header"},
      {ipv6_tcp_ctl, "tcp-control"},
      {ipv6_hop_limit, "ttl"},
      {ipv6_tc, "ipv6-traffic-class"},
      {l4ops_ip6_pacl, "l4-ops-3b"},
      {ipv4_fragmented, "ip-frag"},
      {parsed_ethertype, "ip-type"},
      {ipv4_dip, "dst-ip"},
      {ipv4_sip, "src-ip"},
      {ipv4_tcp_ctl, "tcp-control"},
      {ipv4_ttl, "ttl"},
      {l4ops_ip_pacl, "l4-ops"},
      {ipv4_tos, "tos"},
      {ipv4_next_prtcl, "ip-protocol"},
      {ipv4_dest_port, "dst-port"},
      {ipv4_src_port, "src-port"},
      {ip_length, "ip-length"},
      {ethertype, "ether-type"},
      {sa_0, "src-mac"},
      {sa_32, "src-mac"},
      {da_0, "dst-mac"},
      {da_32, "dst-mac"},
      {vlan_id, "outer-vlan-id"},
      {inner_vlan_tag_id, "inner-vlan-id"},
      {dp_and_tm_action_type, "dp-and-tm-action-type"},
  };
  for (auto const& [qualifier, text] : tokens) cmdIs(qualifier, text);
  referencesLeak();  // it lives in static storage
}

// The local static is built once, on the first call, even if several threads arrive together.
Kiv::Ptr<TcamCmd> TcamCmd::singleton() {
  static TcamCmd table;
  return &table;
}

Kiv::Ptr<TcamCmd> TcamQualifierTokenMap::token() { return TcamCmd::singleton(); }

Kiv::String8 TcamCmd::cmd(TcamQualifier key) const { return Model::lookUp<S::cmd>(*this, key); }
void TcamCmd::cmdIs(TcamQualifier key, Kiv::String8 value) { Model::put<S::cmd>(*this, key, value); }
Kiv::Ptr<TcamCmd::KivCmd> TcamCmd::newCmd(TcamQualifier key, Kiv::String8 value) {
  return Model::insert<S::cmd>(*this, key, value);
}
Kiv::String8 TcamCmd::cmdDel(TcamQualifier key) { return Model::remove<S::cmd>(*this, key); }
Kiv::String8 TcamCmd::cmdDel(CmdMap::Iterator& it) { return Model::removeAt<S::cmd>(*this, it); }
// Nothing refills the shared table by itself afterwards, as the constructor runs only once.
void TcamCmd::cmdDelAll() { Model::removeAll<S::cmd>(*this); }

}  // namespace Hardware::Mirl::AradTcam
