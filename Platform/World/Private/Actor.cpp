#include "GameFramework/Actor.h"

#include "Engine/World.h"

bool AActor::Destroy(bool bNetForce, bool)
{
	if (Role < ROLE_Authority && !bNetForce)
	{
		return false;
	}
	if (!IsPendingKill())
	{
		MarkPendingKill();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component)
			{
				Component->MarkPendingKill();
			}
		}
		Destroyed();
		if (World)
		{
			World->RemoveActor(*this);
		}
	}
	return true;
}

UActorComponent* AActor::AddComponent(UClass* ComponentClass)
{
	UActorComponent* Component = IsPendingKill() ? nullptr : NewObject<UActorComponent>(ComponentClass);
	if (Component)
	{
		OwnedComponents.Add(Component);
		if (bHasBegunPlay)
		{
			BeginComponentPlay(*Component);
		}
	}
	return Component;
}

void AActor::BeginPlay()
{
	bHasBegunPlay = true;

	// A component may add another while it begins play, so walk a copy.
	for (UActorComponent* Component : TArray(OwnedComponents))
	{
		if (Component && !Component->IsPendingKill())
		{
			BeginComponentPlay(*Component);
		}
	}
}

void AActor::BeginComponentPlay(UActorComponent& Component)
{
	if (Component.PrimaryComponentTick.bCanEverTick)
	{
		World->TickingComponents.Add(&Component);
	}
	Component.BeginPlay();
}
