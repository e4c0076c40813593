#pragma once

#include "GameFramework/PlayerController.h"
#include "GameMode.generated.h"

/** Who a joining player is. */
struct FUniqueNetIdRepl
{
	FString Name;
};

/** The rules of a world, among them who may join. */
UCLASS(config = Game, NotPlaceable, Transient)
class ENGINE_API AGameMode : public AActor
{
	GENERATED_BODY()

public:
	/**
	 * The most that a join request can carry. However its options are escaped, they fit into the body of one HTTP
	 * request, so their length cannot keep a check of them from being sent.
	 */
	static constexpr int32 MaxOptionsLength = 1 << 20;

	/** Called for each joining player. Gives an error text to refuse the player, else empty text. */
	virtual FString InitNewPlayer(APlayerController* NewPlayerController, const FUniqueNetIdRepl& UniqueId,
		const FString& Options, const FString& Portal);

	UClass* PlayerControllerClass = APlayerController::StaticClass();
};
