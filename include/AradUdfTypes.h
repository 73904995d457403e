// User-defined key fields.
#pragma once

#include <AradUdfTypes/UdfAdapters.h>
#include <AradUdfTypes/UdfConfigDir.h>
#include <AradUdfTypes/UdfKey.h>
#include <AradUdfTypes/UdfStatusDir.h>
