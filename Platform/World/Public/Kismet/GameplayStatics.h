#pragma once

#include "Text.h"

struct UGameplayStatics
{
	/** The value of the first option named Key, in any letter case, in "?Name=value?Other=value"; else empty. */
	static FString ParseOption(const FString& Options, const FString& Key);
};
