/*
 * Holds what the tests expect of the library's types: where each name lies in the section, the
 * name itself, and the base. Some tests look the types up by these names, and another rebuilds the
 * bytes of the section from the table, so names and offsets must match the library exactly. The
 * array is inline, so the sources that include it share one.
 */
#pragma once

#include <cstddef>

namespace Known {

// Serves as an index into the array of base type objects in LoadingTest.cpp, so both must keep the
// same order: no base, PtrInterface, Entity.
enum Base { none, counted, entity };

struct Type {
  std::size_t offset;  // in .kiv.type
  char const* fullName;
  // What baseType() must lead to, with none for a null pointer.
  Base base;
};

// Each name starts at the next multiple of 32 after the previous name and its terminating zero.
// PmfCe has 31 characters with its namespaces, 32 bytes with the zero, so 0xc0 is followed by
// 0xe0; UdfKey needs 33 bytes and takes up 64. A name added or made longer can thus move the
// offsets after it. The first entry also tells load() whether the library is already there.
inline constexpr Type types[] = {
    {0x0, "Hardware::Mirl::AradTcam::PmfInstructionConfig", entity},
    {0x40, "Hardware::Mirl::AradTcam::PmfInstruction", entity},
    {0x80, "Hardware::Mirl::AradTcam::PmfInstructionValue", none},
    {0xc0, "Hardware::Mirl::AradTcam::PmfCe", none},
    {0xe0, "Hardware::Mirl::AradTcam::GrantStatus", entity},
    {0x120, "Hardware::Mirl::AradTcam::KbpTcamUdaInfo", none},
    {0x160, "Hardware::Mirl::AradTcam::TcamGrant", none},
    {0x1a0, "Hardware::Mirl::AradTcam::TcamRequestDir", entity},
    {0x1e0, "Hardware::Mirl::AradTcam::TcamRequest", none},
    {0x220, "Hardware::Mirl::AradTcam::TcamReqKey", none},
    {0x260, "Hardware::Mirl::AradTcam::TcamQualifierStatusDir", entity},
    {0x2a0, "Hardware::Mirl::AradTcam::TcamDbStatusDir", entity},
    {0x2e0, "Hardware::Mirl::AradTcam::FemInfo", none},
    {0x320, "Hardware::Mirl::AradTcam::TcamQualifierStatus", entity},
    {0x360, "Hardware::Mirl::AradTcam::TcamQualifierConfig", entity},
    {0x3a0, "Hardware::Mirl::AradTcam::TcamQualifierType", none},
    {0x3e0, "Hardware::Mirl::AradTcam::TcamDbInfo", entity},
    {0x420, "Hardware::Mirl::AradTcam::DbProfileIndex", none},
    {0x460, "Hardware::Mirl::AradTcam::DbKeyInfo", none},
    {0x4a0, "Hardware::Mirl::AradTcam::ActionInfo", none},
    {0x4e0, "Hardware::Mirl::AradTcam::QualifierInfo", none},
    {0x520, "Hardware::Mirl::AradTcam::AradBankMap", none},
    {0x560, "Hardware::Mirl::AradTcam::OwnerBits", none},
    {0x5a0, "Hardware::Mirl::AradTcam::TcamAction", none},
    {0x5e0, "Hardware::Mirl::AradTcam::TcamQualifierTokenMap", none},
    {0x620, "Hardware::Mirl::AradTcam::TcamQualifier", none},
    {0x660, "Hardware::Mirl::AradTcam::FwdHdrOffsetIndex", none},
    {0x6a0, "Hardware::Mirl::AradTcam::TcamAllocationResult", none},
    {0x6e0, "Hardware::Mirl::AradTcam::DbKeySize", none},
    {0x720, "Hardware::Mirl::AradTcam::Database", none},
    {0x760, "Hardware::Mirl::AradTcam::DbStorage", none},
    {0x7a0, "Hardware::Mirl::AradTcam::QumranAxConstants", none},
    {0x7e0, "Hardware::Mirl::AradTcam::JerichoConstants", none},
    {0x820, "Hardware::Mirl::AradTcam::AradConstants", none},
    {0x860, "Hardware::Mirl::AradTcam::Constants", none},
    {0x8a0, "Hardware::Mirl::AradTcam::PmfInstruction::Size", none},
    {0x8e0, "Hardware::Mirl::AradTcam::PmfInstructionValue::Header", none},
    {0x920, "Hardware::Mirl::AradTcam::TcamQualifierTokenMap::TcamCmd", counted},
    {0x960, "Hardware::Mirl::AradTcam::UdfStatusDir", counted},
    {0x9a0, "Hardware::Mirl::AradTcam::UdfStatus", counted},
    {0x9e0, "Hardware::Mirl::AradTcam::UdfConfigDir", entity},
    {0xa20, "Hardware::Mirl::AradTcam::UdfConfig", counted},
    {0xa60, "Hardware::Mirl::AradTcam::UdfKey", none},
    {0xaa0, "Hardware::Mirl::AradTcamDbMgr::TcamBankRequestStatus", entity},
    {0xae0, "Hardware::Mirl::AradTcamDbMgr::TcamBankRequestConfig", entity},
    {0xb20, "Hardware::Mirl::AradTcamDbMgr::TcamBankAllocationStatus", none},
    {0xb60, "Hardware::Mirl::AradTcamDbMgr::AradTcamDbMgrSm", none},
};

}  // namespace Known
