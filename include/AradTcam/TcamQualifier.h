#pragma once

#include <MirlTcam/Enumeration.h>

namespace Hardware::Mirl::AradTcam {

// The fields that a lookup key is built from. Names that end in _0 and _32 are two parts of one wider field.
MIRL_ENUMERATION(TcamQualifier, nullQualifier, fwd_type, forwarding_offset_extension, src_pp_port, ipv6_mcast_prefix,
                 ipv6_sip_high_0, ipv6_sip_high_32, fid, vlan_id, vlan_tag_id, inner_vlan_tag_id, vsi_profile,
                 in_port_ip6, ipv4_dest_port, ipv4_src_port, ipv6_dip_high_0, ipv6_dip_high_32, ipv6_dip_low_0,
                 ipv6_dip_low_32, ipv6_hop_limit, ipv6_l4ops, parsed_next_prtcl, ipv6_next_prtcl, ipv6_sip_low_0,
                 ipv6_sip_low_32, ipv6_tc, ipv6_tcp_ctl, key_changed, parsed_ethertype, ethernet_encap, l4ops_static,
                 l4ops_ip6_pacl, in_port_ip, in_port_ip_pbr, in_port_ip6_pbr, in_port_qos, in_port_qos_policer,
                 ipv4_dip, ipv4_fragmented, ipv4_mc, ipv4_has_options, ipv4_next_prtcl, ipv4_sip, ipv4_tcp_ctl,
                 ipv4_tcp_ctl_byte, ipv4_tos, ipv4_ttl, ipv4_fragment_info, ipv4_ttl_prtcl, l4ops_ip_pacl,
                 l4ops_ip_racl, l4ops_ip_pbr, l4ops_ip_qos, fwd_dec_dest, da_0, da_32, ethertype, in_port_mac,
                 in_port_mac_tc_counters, sa_0, sa_32, tt_isem_b_hit, tt_isem_a_hit, vtt_isem_b_hit, tt_lookup1_found,
                 tt_lookup1_payload, tt_lookup0_found, vt_ip6_egress_racl, vt_lookup1_found, vt_lookup1_pbr,
                 vt_lookup1_payload, vt_lookup1_qos, vt_lookup1_ip4, vt_lookup1_ip6, vt_lookup1_nimb_pbr,
                 vt_lookup1_nimb_qos, vxlan_udp_port, fwd_hdr_offset_index, fwd_hdr_offset_value_0,
                 fwd_hdr_offset_value_32, erpp_fwd_code, erpp_header_code, erpp_out_pp_port, erpp_src_system_port,
                 erpp_fhei_ipv4_dscp, erpp_fhei_ipv4_ttl, erpp_nwk_rcrd_ipv4_dip, erpp_nwk_rcrd_ipv4_l4_dest_port,
                 erpp_nwk_rcrd_ipv4_l4_src_port, erpp_nwk_rcrd_ipv4_protocol, erpp_nwk_rcrd_ipv4_sip, erpp_ext_out_lif,
                 erpp_out_lif, erpp_out_port, erpp_out_pp_port_pmf_data, dp_and_tm_action_type, erpp_sys_value1,
                 erpp_action_profile, src_syst_port, in_port_mirror, in_port_mirror_ip6, mirror_ip_udf1, mirror_ip_udf2,
                 mirror_ip_udf3, mirror_ip_udf4, mirror_ip_udf5, mirror_ip_32b_udf6, mirror_ip_32b_udf7,
                 mirror_mac_udf1, mirror_mac_udf2, in_port_mirror_mac, mirror_ip6_udf1, mirror_ip6_udf2,
                 mirror_ip6_udf3, mirror_ip6_udf4, in_port_mpls_pbr, in_port_mplsogre4_mirror, in_port_mplsogre6_mirror,
                 eei, pkt_hdr_type, padding_mpls_pbr_15b, padding_mpls_pbr_11b, inner_ip_tos_mpls_pbr, mpls_ttl_fwd,
                 mplsogre_ip4_dip, mplsogre_ip6_dip_high_0, mplsogre_ip6_dip_high_32, mplsogre_ip6_dip_low_0,
                 mplsogre_ip6_dip_low_32, in_lif, in_lif_profile, inner_ipv4_dest_port, inner_ipv4_src_port,
                 inner_ipv4_sip, inner_ipv4_dip, inner_ipv4_next_prtcl, fwd_dec_cpu_trap_code, all_zeroes, ip_length,
                 fwd_dec_tc, dst_fap_port_id, snoop_msb, packet_format_qualifier_2, lpm_1st_lookup_found,
                 lpm_1st_lookup_result, lem_1_roo_fec, lem_1_roo_hbits, lem_1_roo_dbit, lem_2_roo_fec, lem_2_roo_hbits,
                 lem_2_roo_dbit, lem_1st_lookup_found, lem_2nd_lookup_found, vxlan_inner_ip_ttl, vxlan_inner_etype,
                 vxlan_inner_ip_options, flp_sip_xformed, flp_dip_xformed, flp_racl_id, flp_in_port, enc_l4_src_port,
                 enc_l4_dst_port, enc_l4_port_valid, in_port_ip_tapagg, in_port_ip6_tapagg, in_port_mac_tapagg,
                 tapagg_ip_udf1, tapagg_ip_udf2, tapagg_ip_udf3, tapagg_ip_udf4, tapagg_ip_32b_udf6, tapagg_ip_32b_udf7,
                 tapagg_ip6_udf1, tapagg_ip6_udf2, tapagg_mac_udf1, tapagg_mac_udf2);

}  // namespace Hardware::Mirl::AradTcam
