#pragma once

#include "CoreTypes.h"

struct FPlatformProcess
{
	/** The user's directory for temporary files, ending in "/". The text lasts until the next call. */
	static const TCHAR* UserTempDir();
};
