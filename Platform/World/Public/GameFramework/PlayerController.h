#pragma once

#include "GameFramework/Actor.h"
#include "PlayerController.generated.h"

/** Stands for one player on the server. Destroying it removes the player from the game. */
UCLASS(config = Game, NotPlaceable)
class ENGINE_API APlayerController : public AActor
{
	GENERATED_BODY()

public:
	/** What the player's client has of this controller; null until the player is in the game. */
	APlayerController* GetClientCopy() const { return ClientCopy.Get(); }

	void ProcessEvent(const UFunction* Function, void* Parameters) override;
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(Replicated)
	FString PlayerName;

protected:
	void Destroyed() override;

private:
	friend class FNetDriver;

	TWeakObjectPtr<APlayerController> ClientCopy;
	/** What the net driver files the player under, since content may change PlayerName. */
	FString JoinName;
};
