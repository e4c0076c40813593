#include "Engine/World.h"

UWorld::UWorld(UClass* GameModeClass)
{
	GameMode = SpawnActor<AGameMode>(GameModeClass);
}

UWorld::~UWorld()
{
	BeginTearingDown();
	while (!Actors.empty())
	{
		Actors.back()->Destroy(/*bNetForce=*/true);
	}
	CollectGarbage();
}

void UWorld::BeginPlay()
{
	bHasBegunPlay = true;

	// An actor may spawn or destroy others while it begins play, so walk a copy.
	for (AActor* Actor : std::vector(Actors))
	{
		if (!Actor->IsPendingKill() && !Actor->HasActorBegunPlay())
		{
			Actor->BeginPlay();
		}
	}
}

void UWorld::Tick(float DeltaSeconds)
{
	TickingComponents.RemoveAll([](const FWeakObjectPtr& Component) { return !Component.Get(); });
	for (const TWeakObjectPtr<UActorComponent>& Handle : TArray(TickingComponents))
	{
		if (UActorComponent* Component = Handle.Get())
		{
			Component->TickComponent(DeltaSeconds, LEVELTICK_All, &Component->PrimaryComponentTick);
		}
	}
	NetDriver.Tick();
	CollectGarbage();
}

FString UWorld::Join(const FString& PlayerName, const FString& Options)
{
	AGameMode* Rules = GameMode.Get();
	if (!Rules)
	{
		return TEXT("The world has no game mode");
	}
	if (NetDriver.FindPlayer(PlayerName))
	{
		return TEXT("A player of that name is in the game");
	}

	APlayerController* Controller = SpawnActor<APlayerController>(Rules->PlayerControllerClass);
	FString Error = Rules->InitNewPlayer(Controller, {PlayerName}, Options, FString());
	if (Controller && !Error.IsEmpty())
	{
		Controller->Destroy();
	}
	// The game mode may also have removed the player by destroying the controller.
	if (Controller && !Controller->IsPendingKill())
	{
		Controller->PlayerName = PlayerName;
		NetDriver.AddPlayer(*Controller);
	}
	return Error;
}

bool UWorld::AddActor(AActor& Actor)
{
	if (Actor.IsPendingKill())
	{
		return false;
	}
	Actor.World = this;
	Actor.IndexInWorld = static_cast<uint32>(Actors.size());
	Actors.push_back(&Actor);
	if (bHasBegunPlay)
	{
		Actor.BeginPlay();
	}
	return !Actor.IsPendingKill();
}

void UWorld::RemoveActor(const AActor& Actor)
{
	AActor* Last = Actors.back();
	Last->IndexInWorld = Actor.IndexInWorld;
	Actors[Actor.IndexInWorld] = Last;
	Actors.pop_back();
}
