#pragma once

#include "AssetUserData.generated.h"

/** The base of data that content stores with an asset. */
UCLASS(Abstract, DefaultToInstanced, EditInlineNew)
class ENGINE_API UAssetUserData : public UObject
{
	GENERATED_BODY()
};
