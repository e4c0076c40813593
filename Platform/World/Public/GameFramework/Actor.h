#pragma once

#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "Actor.generated.h"

class UWorld;
struct FLifetimeProperty;

/** An object in a world, which owns it from its spawn until it is destroyed or the world ends. */
UCLASS()
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	/** Null for a default object and for a client's copy. */
	UWorld* GetWorld() const { return World; }

	/** Takes the actor out of its world. Its members stay usable until the frame ends. False without authority. */
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);

	/** Null if the class is not a component class that can be instantiated. */
	UActorComponent* AddComponent(UClass* ComponentClass);

	bool HasActorBegunPlay() const { return bHasBegunPlay; }

	virtual void BeginPlay();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& /*OutLifetimeProps*/) const {}

	ENetRole Role = ROLE_Authority;
	FTickFunction PrimaryActorTick;

protected:
	virtual void Destroyed() {}

private:
	friend class UWorld;

	/** Would leave the actor in its world; Destroy is the way. */
	using UObject::MarkPendingKill;

	void BeginComponentPlay(UActorComponent& Component);

	UPROPERTY()
	TArray<UActorComponent*> OwnedComponents;

	UWorld* World = nullptr;
	uint32 IndexInWorld = 0;
	bool bHasBegunPlay = false;
};
