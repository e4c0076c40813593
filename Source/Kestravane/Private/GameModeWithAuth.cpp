#include "Kestravane.h"
#include "GameModeWithAuth.h"
#include "BasePlayerController.h"
#include "Kismet/GameplayStatics.h"

void AGameModeWithAuth::BeginPlay()
{
	Super::BeginPlay();
	if (Role < ROLE_Authority)
	{
		return;
	}

	// The name is given without "=", so the value comes back with it, and with any quotes.
	FString Value;
	FParse::Value(FCommandLine::Get(), TEXT("instanceid"), Value, true);
	InstanceID = Value.Replace(TEXT("="), TEXT(""), ESearchCase::IgnoreCase)
					 .Replace(TEXT("\""), TEXT(""), ESearchCase::IgnoreCase);
	UE_LOG(LogKestravane, Log, TEXT("Server started with instnace ID: %s"), *InstanceID);
}

FString AGameModeWithAuth::InitNewPlayer(APlayerController* NewPlayerController, const FUniqueNetIdRepl& UniqueId,
	const FString& Options, const FString& Portal)
{
	FString Error = Super::InitNewPlayer(NewPlayerController, UniqueId, Options, Portal);
	FString Token = UGameplayStatics::ParseOption(Options, TEXT("token"));
	if (Role < ROLE_Authority)
	{
		return Error;
	}

	if (ABasePlayerController* Controller = Cast<ABasePlayerController>(NewPlayerController))
	{
		Controller->ValidateSessionToken(Token);
	}
	else if (Error.IsEmpty())
	{
		// Nobody gets in unchecked because the check could not start.
		Error = TEXT("The server cannot check sessions: its player controller is not a BasePlayerController");
	}
	return Error;
}
