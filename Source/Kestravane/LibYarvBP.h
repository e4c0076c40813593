#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"
#include "LibYarvBP.generated.h"

/** Functions for content that need no object. */
UCLASS()
class KESTRAVANE_API ULibYarvBP : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** Despite its name, the user's directory for temporary files. */
	UFUNCTION(BlueprintCallable, Category = "Paths")
	static FString GetLocalAppDataPath();
};
