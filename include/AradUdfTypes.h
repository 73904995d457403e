// User-defined key fields.
#pragma once

#include <AradUdfTypes/UdfConfigDir.h>
#include <AradUdfTypes/UdfKey.h>
#include <AradUdfTypes/UdfStatusDir.h>
