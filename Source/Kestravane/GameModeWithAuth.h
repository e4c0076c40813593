#pragma once

#include "GameFramework/GameMode.h"
#include "GameModeWithAuth.generated.h"

/**
 * The game mode of the dedicated servers: starts the session check of every joining player with the join option
 * "token". Its player-controller class must be ABasePlayerController or derive from it, or nobody can join.
 */
UCLASS(config = Game)
class KESTRAVANE_API AGameModeWithAuth : public AGameMode
{
	GENERATED_BODY()

public:
	/** From the command-line switch "instanceid", once play has begun. */
	UPROPERTY(BlueprintReadOnly, Category = "Server")
	FString InstanceID;

	virtual void BeginPlay() override;
	virtual FString InitNewPlayer(APlayerController* NewPlayerController, const FUniqueNetIdRepl& UniqueId,
		const FString& Options, const FString& Portal) override;
};
