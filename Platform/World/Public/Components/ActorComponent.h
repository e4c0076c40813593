#pragma once

#include "Engine/AssetUserData.h"
#include "Engine/EngineTypes.h"
#include "ActorComponent.generated.h"

/** A piece of an actor's behaviour. It lives and ends with the actor that holds it. */
UCLASS(Abstract, DefaultToInstanced)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() { bHasBegunPlay = true; }
	virtual void TickComponent(float /*DeltaTime*/, ELevelTick, FActorComponentTickFunction*) {}

	bool HasBegunPlay() const { return bHasBegunPlay; }

	FActorComponentTickFunction PrimaryComponentTick;

	/** Through this, every component class has the mark of holding instanced references. */
	UPROPERTY()
	TArray<UAssetUserData*> AssetUserData;

private:
	bool bHasBegunPlay = false;
};
