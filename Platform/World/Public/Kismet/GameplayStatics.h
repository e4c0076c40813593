#pragma once

#include "Text.h"

struct UGameplayStatics
{
	/** The value of the first option named Key, in any letter case, in "?Name=value?Other=value"; else empty. */
	static FString ParseOption(FStringView Options, FStringView Key);
};
