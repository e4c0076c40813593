#pragma once

#include "Engine.h"

/** Nothing written to this category holds a session token, a password or the API token. */
DECLARE_LOG_CATEGORY_EXTERN(LogKestravane, Log, All);
