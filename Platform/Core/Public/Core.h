#pragma once

#include "Array.h"
#include "CommandLine.h"
#include "Config.h"
#include "CoreTypes.h"
#include "Log.h"
#include "PlatformProcess.h"
#include "SharedPointer.h"
#include "Text.h"
