#include "GameFramework/PlayerController.h"

#include "Engine/World.h"
#include "Net/UnrealNetwork.h"

void APlayerController::ProcessEvent(const UFunction* Function, void* Parameters)
{
	// Handlers and calls from content are what usually changes a controller.
	if (GetClientCopy())
	{
		GetWorld()->GetNetDriver().ForceNetUpdate(*this);
	}
	Super::ProcessEvent(Function, Parameters);
}

void APlayerController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);

	DOREPLIFETIME(APlayerController, PlayerName);
}

void APlayerController::Destroyed()
{
	if (GetClientCopy())
	{
		GetWorld()->GetNetDriver().RemovePlayer(*this);
	}
}
