// The bank allocation manager.
#pragma once

#include <AradTcam.h>
#include <AradTcamDbMgrSm/AradTcamDbMgrSm.h>
#include <AradTcamDbMgrTypes.h>
