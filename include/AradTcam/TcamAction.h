#pragma once

#include <MirlTcam/Enumeration.h>

namespace Hardware::Mirl::AradTcam {

// The fields of a lookup's result.
MIRL_ENUMERATION(TcamAction, action_unknown, dest, dp, tc, trap, snp, mirror, meter, meter_b, counterA, counterB,
                 fwd_hdr_encapsulation, user_header_1, bytes_to_remove, egress_learn_enable, ingress_learn_enable,
                 orientation_is_hub, in_dscp_exp, vlan_edit_command, vlan_edit_vid_1, dp_meter_command,
                 corvane_fwd_hdr_encapsulation, action_eei, native_vsi, femDrop, femDropPacl, femDropRacl, femEei,
                 femTosCopy, femCpuItmhOam, femPolicer, femPolicer2, femPolicerData, femVsi, femVsi0, femVsi1, femVsi2,
                 femVsi3, femPolicerDefault, femVlanTc, femLem1Fec, femLem2Fec, femTagRemoval, femVxlanQeshSnoop,
                 femVxlanOrientHub, ace_pointer, ace_type, egr_ofp, counter_profile, egr_trap, cos_profile,
                 snp_strength, trap_strength, egr_ofp_dsp);

}  // namespace Hardware::Mirl::AradTcam
