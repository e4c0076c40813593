#pragma once

#include "AAuthConnection.h"
#include "GameFramework/PlayerController.h"
#include "BasePlayerController.generated.h"

/**
 * Checks a joining player's session with the backend, and keeps the token and the score for that player's client.
 * The player is in the game while the answer is pending, and only an answer with status 404 removes them.
 */
UCLASS(config = Game)
class KESTRAVANE_API ABasePlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	/** The token that the player brought in the join options. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Replicated, Category = "Session")
	FString SessionToken;

	/** As the latest answer of the backend gave it; 0 if that answer held none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Replicated, Category = "Session")
	int32 GlobalScore;

	/** The connection of the latest check, owned by the world. Null on clients. */
	UPROPERTY(BlueprintReadWrite, Category = "Session")
	AAAuthConnection* ServerConnection;

	/** Starts a check and returns before its answer. The token is only read. */
	UFUNCTION()
	void ValidateSessionToken(FString& SuppliedSessionToken);

	UFUNCTION()
	void KickOrNotAfterResponse(int32 ResponseCode, FString global_score);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

private:
	void RemovePlayer();
};
