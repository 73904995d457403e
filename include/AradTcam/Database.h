#pragma once

#include <MirlTcam/Enumeration.h>

namespace Hardware::Mirl::AradTcam {

// The lookup databases that own TCAM space.
MIRL_ENUMERATION(Database, dbNone, dbVTT0, dbIp6UcastRouting, dbIpMcastRouting, dbMacPacl, dbIpPacl, dbIp6Pacl,
                 dbIpRacl, dbIp6Racl, dbTunnelTermination, dbIp6RaclStage1, dbIp6RaclStage2, dbIpPbr, dbIp6Pbr, dbIpQos,
                 dbIp6Qos, dbIp6QosIsem, dbMacQos, dbIpTapAgg, dbIpMplsTapAgg, dbIp6TapAgg, dbIp6MplsTapAgg,
                 dbMacTapAgg, dbSystem, dbSystem6, dbMpls, dbMplsSystem, dbEgressSystem, dbEgressIpAcl, dbTapPort,
                 dbIpMirror, dbIp6Mirror, dbMacMirror, dbEgressIp6Acl, dbEgressIp6SharedAcl, dbIpUcastRouting, dbVxlan0,
                 dbVxlan1, dbIpSubIntfAcl, dbIp6SubIntfAcl, dbBridged, dbRecircEgressTrap, dbFemDirectExtraction,
                 dbIp6Mc, dbVxlanRouting, dbIpSrcXformed, dbIpDstXformed, dbIp6SrcXformed, dbIp6DstXformed, dbElkIp,
                 dbElkIp6, dbElkMac, dbElkResult, dbElkResultIpPacl, dbElkResultIpRacl, dbElkResultIp6Pacl,
                 dbElkResultIp6Racl, dbElkResultMacPacl, dbIp6Decap, dbMplsGreIp4, dbMplsGreIp6, dbPdpIp, dbPdpIp6,
                 dbPdpNonIp, dbPdpMpls, dbPdpTunnel);

}  // namespace Hardware::Mirl::AradTcam
