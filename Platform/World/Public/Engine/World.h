#pragma once

#include "Engine/NetDriver.h"
#include "GameFramework/GameMode.h"

/** Owns its actors; its end frees them all. It lives inside an FEngineScope and ends between frames. */
class UWorld
{
public:
	explicit UWorld(UClass* GameModeClass = AGameMode::StaticClass());
	UWorld(const UWorld&) = delete;
	UWorld& operator=(const UWorld&) = delete;
	~UWorld();

	AGameMode* GetAuthGameMode() const { return GameMode.Get(); }
	FNetDriver& GetNetDriver() { return NetDriver; }

	/** Null if the class is missing, abstract or no T, if the actor destroys itself at once, or if the world is ending.
	 */
	template <typename T>
	T* SpawnActor(UClass* Class = T::StaticClass())
	{
		T* Actor = bIsTearingDown ? nullptr : NewObject<T>(Class);
		return Actor && AddActor(*Actor) ? Actor : nullptr;
	}

	/** This world has no geometry: an actor has no place in it, and nothing can be in its way. */
	template <typename T>
	T* SpawnActor(UClass* Class, const FVector&, const FRotator&, const FActorSpawnParameters&)
	{
		return SpawnActor<T>(Class);
	}

	/** Begins play for the actors that are there. Later ones begin play as they are spawned. */
	void BeginPlay();

	/** One frame: ticks the components, replicates, then frees what has been destroyed. */
	void Tick(float DeltaSeconds);

	/** Lets a player join. Gives the error text of a refusal, else empty text. The options are secret. */
	FString Join(const FString& PlayerName, const FString& Options);

	/** From now on nothing can be spawned. */
	void BeginTearingDown() { bIsTearingDown = true; }

private:
	friend class AActor;

	/** False if the actor did not outlive its constructor or its begin-play. */
	bool AddActor(AActor& Actor);
	void RemoveActor(const AActor& Actor);

	std::vector<AActor*> Actors;
	TArray<TWeakObjectPtr<UActorComponent>> TickingComponents;
	TWeakObjectPtr<AGameMode> GameMode;
	FNetDriver NetDriver;
	bool bHasBegunPlay = false;
	bool bIsTearingDown = false;
};
