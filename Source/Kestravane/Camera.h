#pragma once

#include "Components/ActorComponent.h"
#include "Camera.generated.h"

/** A component that ticks and has no behaviour of its own, for content to build on. */
UCLASS(ClassGroup = (Custom), meta = (BlueprintSpawnableComponent))
class KESTRAVANE_API UCamera : public UActorComponent
{
	GENERATED_BODY()

public:
	UCamera();

	virtual void BeginPlay() override;
	virtual void TickComponent(
		float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
};
