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
	 * The most that a join request can carry. However its options are escaped, they stay far below the size at which a
	 * web server refuses a body, so their length cannot keep a check of them from getting its verdict.
	 */
	static constexpr int32 MaxOptionsLength = 8192;

	/** Called for each joining player. Gives an error text to refuse the player, else empty text. */
	virtual FString InitNewPlayer(APlayerController* NewPlayerController, const FUniqueNetIdRepl& UniqueId,
		const FString& Options, const FString& Portal);

	UClass* PlayerControllerClass = APlayerController::StaticClass();
};
