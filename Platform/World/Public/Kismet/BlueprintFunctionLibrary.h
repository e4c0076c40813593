#pragma once

#include "BlueprintFunctionLibrary.generated.h"

/** The base of classes that only offer static functions to content. */
UCLASS(Abstract, MinimalAPI)
class UBlueprintFunctionLibrary : public UObject
{
	GENERATED_BODY()
};
