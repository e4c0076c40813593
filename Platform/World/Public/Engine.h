#pragma once

// What a game module may take for granted in each of its sources.

#include "Core.h"
#include "Engine/World.h"
#include "ModuleManager.h"
