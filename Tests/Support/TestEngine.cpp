/*
 * Writes a settings file that points the engine at a backend, loads it and only then starts the
 * engine scope. Tests then drive HTTP from their own thread: sleep in poll until the completion
 * descriptor is readable, tick, and check the condition again.
 */
#include "TestEngine.h"

#include "Http.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <random>

namespace
{
std::string MakeToken()
{
	std::random_device Random;
	std::string Token(40, '0');
	for (char& Digit : Token)
	{
		Digit = "0123456789abcdef"[Random() % 16];
	}
	return Token;
}
}

FTestEngine::FTestEngine(const FTlsPeer& Peer, const std::string& MoreSettings)
	: FTestEngine(Peer.BaseUrl(), Peer.CaFile(), MoreSettings)
{
}

FTestEngine::FTestEngine(const std::string& BaseUrl, const std::string& CaFile, const std::string& MoreSettings)
	: Token(MakeToken())
{
	const std::string Backend = "[Kestravane.Backend]\nBaseUrl=\"" + BaseUrl + "\"\nApiToken=" + Token + "\n";
	const std::string Http = "[HTTP]\nCaFile=\"" + CaFile + "\"\n";
	ConfigPath = Folder.Write("Game.ini", Backend + Http + MoreSettings);
	checkf(GConfig->LoadFile(ConfigPath), "cannot load the test's settings");
	Scope.emplace();
}

void FTestEngine::RunUntilIdle()
{
	RunUntil([] { return !FHttpModule::Get().HasPendingRequests(); });
}

void FTestEngine::RunUntil(const std::function<bool()>& IsDone)
{
	using namespace std::chrono;

	FHttpModule& Http = FHttpModule::Get();
	const auto Deadline = steady_clock::now() + TestDeadline;
	while (!IsDone())
	{
		// Rounded up, so that 0.4 ms left becomes 1 and not 0, which would fail before the
		// deadline.
		const auto Left = ceil<milliseconds>(Deadline - steady_clock::now()).count();
		pollfd Completions{Http.GetCompletionDescriptor(), POLLIN, 0};
		if (Left <= 0 || poll(&Completions, 1, static_cast<int>(Left)) == 0)
		{
			// FAIL returns from this function only; the calling test runs on.
			FAIL() << "the deadline passed while waiting for HTTP completions";
		}
		Http.Tick();
	}
}
