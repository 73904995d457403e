// The small enumerations of the TCAM model.
#pragma once

#include <MirlTcam/Enumeration.h>

namespace Hardware::Mirl::AradTcam {

MIRL_ENUMERATION(DbStorage, dbInternal, dbExternal, dbNimb);

MIRL_ENUMERATION(DbKeySize, dbKeySize80, dbKeySize160, dbKeySizeInvalid, dbKeySize320);

MIRL_ENUMERATION(TcamAllocationResult, allocSuccess, noFreeBanks, dbNotSupported, hwError);

MIRL_ENUMERATION(FwdHdrOffsetIndex, fwdHdrOffsetIndexPacketStart, fwdHdrOffsetIndexL2Header,
                 fwdHdrOffsetIndexFirstHeader, fwdHdrOffsetIndexSecondHeader, fwdHdrOffsetIndexThirdHeader,
                 fwdHdrOffsetIndexFourthHeader, fwdHdrOffsetIndexInvalid = 9);

MIRL_ENUMERATION(OwnerBits, ownerBitsPmf, ownerBitsFlp, ownerBitsVtt, ownerBitsErpp);

MIRL_ENUMERATION(TcamQualifierType, qualifierNone, qualifierHeader, qualifierSignal);

}  // namespace Hardware::Mirl::AradTcam
