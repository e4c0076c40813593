#pragma once

#include "Engine/AssetUserData.h"
#include "MeshTeamMaterialIndices.generated.h"

/** Material indices that content stores with a mesh. The module never reads them. */
UCLASS(BlueprintType)
class KESTRAVANE_API UMeshTeamMaterialIndices : public UAssetUserData
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materials")
	TArray<int32> MaterialIDArray;
};
