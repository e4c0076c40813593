/*
 * Declares reflected records with lower-case, mixed-case and unreflected members as data for JSON
 * tests.
 */
#pragma once

#include "Core.h"
#include "JsonFixtures.generated.h"

USTRUCT()
struct FSample
{
	GENERATED_BODY()

	UPROPERTY()
	FString text;

	UPROPERTY()
	int32 count = 0;
};

USTRUCT()
struct FOddNames
{
	GENERATED_BODY()

	UPROPERTY()
	int32 PlayerID = 1;

	/* Has no UPROPERTY, so reflection passes over it. */
	int32 NotReflected = 2;

	UPROPERTY()
	int32 ID_of_clientVersion = 3;
};
