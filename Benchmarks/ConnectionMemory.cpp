// Prints how many bytes of heap stay in use for each finished session check, apart from the player's own.

#include "BasePlayerController.h"
#include "Engine/World.h"
#include "EngineScope.h"
#include "Http.h"
#include "Workload.h"

#include <cstdio>
#include <malloc.h>
#include <poll.h>

namespace
{
constexpr int Checks = 10'000;

/** One player is checked over and over, so nothing piles up but what the checks leave. Gives the heap in use then. */
double HeapAfterChecks(UWorld& World, ABasePlayerController& Controller)
{
	FString Token = FromUtf8(SessionTokenOf(0));
	for (int Check = 0; Check < Checks; ++Check)
	{
		Controller.ValidateSessionToken(Token);
	}

	FHttpModule& Http = FHttpModule::Get();
	while (Http.HasPendingRequests())
	{
		pollfd Completion{Http.GetCompletionDescriptor(), POLLIN, 0};
		poll(&Completion, 1, -1);
		Http.Tick();
		World.Tick(0);
	}

	const auto Heap = mallinfo2();
	return static_cast<double>(Heap.uordblks + Heap.hblkhd);
}
}

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 2 || !GConfig->LoadFile(Arguments[1]))
	{
		std::fputs("Usage: ConnectionMemory CONFIG_FILE\n", stderr);
		return 2;
	}

	const FEngineScope Engine;
	UWorld World;
	World.BeginPlay();
	ABasePlayerController& Controller = *World.SpawnActor<ABasePlayerController>();

	// The first burst pays for what is made once: the certificate store, the TLS connections and the queues.
	const double Warm = HeapAfterChecks(World, Controller);
	std::printf("%.0f\n", (HeapAfterChecks(World, Controller) - Warm) / Checks);
}
