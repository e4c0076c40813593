/*
 * Small actor and component classes that let the world tests observe ticking, destruction during
 * construction, and replication.
 */
#pragma once

#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"
#include "WorldFixtures.generated.h"

UCLASS()
class UClock : public UActorComponent
{
	GENERATED_BODY()

public:
	void TickComponent(float DeltaTime, ELevelTick, FActorComponentTickFunction*) override { Elapsed += DeltaTime; }

	float Elapsed = 0;
};

UCLASS()
class AFleeting : public AActor
{
	GENERATED_BODY()

public:
	AFleeting() { Destroy(); }
};

UCLASS()
class AScoringController : public APlayerController
{
	GENERATED_BODY()

public:
	UPROPERTY(Replicated)
	int32 Listed;

	/* Marked Replicated but left out of GetLifetimeReplicatedProps, so a test can tell which of
	   the two decides. */
	UPROPERTY(Replicated)
	int32 Unlisted;

	UFUNCTION()
	void Score() { Listed = -1; }

	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override
	{
		DOREPLIFETIME(AScoringController, Listed);
	}
};
