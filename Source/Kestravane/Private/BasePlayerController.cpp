#include "Kestravane.h"
#include "BasePlayerController.h"
#include "Net/UnrealNetwork.h"

namespace
{
const int32 UnknownSessionStatus = 404;
}

void ABasePlayerController::ValidateSessionToken(FString& SuppliedSessionToken)
{
	UE_LOG(LogKestravane, Log, TEXT("Validating session key..."));

	FActorSpawnParameters SpawnParameters;
	SpawnParameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	ServerConnection = GetWorld()->SpawnActor<AAAuthConnection>(
		AAAuthConnection::StaticClass(), FVector(0.0f, 0.0f, 0.0f), FRotator(0.0f, 0.0f, 0.0f), SpawnParameters);
	if (!ServerConnection)
	{
		// Nobody stays unchecked because the check could not start.
		RemovePlayer();
		return;
	}

	FRequest_VerifyUserSession Request;
	Request.token = SuppliedSessionToken;
	SessionToken = SuppliedSessionToken;

	ServerConnection->OnVerifyUserSessionResponse.AddDynamic(this, &ABasePlayerController::KickOrNotAfterResponse);
	ServerConnection->VerifyUserSession(MoveTemp(Request));
}

void ABasePlayerController::KickOrNotAfterResponse(int32 ResponseCode, FString global_score)
{
	if (Role < ROLE_Authority)
	{
		return;
	}

	UE_LOG(LogKestravane, Log, TEXT("Processing auth response, got global score: %s"), *global_score);
	GlobalScore = FCString::Atoi(*global_score);
	if (ResponseCode == UnknownSessionStatus)
	{
		RemovePlayer();
	}
}

void ABasePlayerController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);

	DOREPLIFETIME(ABasePlayerController, GlobalScore);
	DOREPLIFETIME(ABasePlayerController, SessionToken);
}

void ABasePlayerController::RemovePlayer()
{
	Destroy();
	SessionToken.Empty();
}
