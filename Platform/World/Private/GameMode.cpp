#include "GameFramework/GameMode.h"

FString AGameMode::InitNewPlayer(
	APlayerController* NewPlayerController, const FUniqueNetIdRepl&, const FString& Options, const FString&)
{
	if (!NewPlayerController)
	{
		return TEXT("The player has no controller");
	}
	if (Options.Len() > MaxOptionsLength)
	{
		return TEXT("The join options are too long");
	}
	return FString();
}
