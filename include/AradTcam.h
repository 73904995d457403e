// The TCAM model: databases, qualifiers, PMF instructions, bank requests and grants.
#pragma once

#include <AradTcam/AradBankMap.h>
#include <AradTcam/BankAdapters.h>
#include <AradTcam/Constants.h>
#include <AradTcam/Database.h>
#include <AradTcam/DbAdapters.h>
#include <AradTcam/DbLayout.h>
#include <AradTcam/Enumerations.h>
#include <AradTcam/GrantStatus.h>
#include <AradTcam/PmfAdapters.h>
#include <AradTcam/PmfInstruction.h>
#include <AradTcam/PmfInstructionConfig.h>
#include <AradTcam/PmfValues.h>
#include <AradTcam/QualifierAdapters.h>
#include <AradTcam/TcamAction.h>
#include <AradTcam/TcamDbInfo.h>
#include <AradTcam/TcamDbStatusDir.h>
#include <AradTcam/TcamGrant.h>
#include <AradTcam/TcamQualifier.h>
#include <AradTcam/TcamQualifierConfig.h>
#include <AradTcam/TcamQualifierStatus.h>
#include <AradTcam/TcamQualifierStatusDir.h>
#include <AradTcam/TcamQualifierTokenMap.h>
#include <AradTcam/TcamRequest.h>
#include <AradTcam/TcamRequestDir.h>
