// The entities through which a client talks to its bank allocation manager.
#pragma once

#include <AradTcamDbMgrTypes/TcamBankRequestConfig.h>
#include <AradTcamDbMgrTypes/TcamBankRequestStatus.h>
