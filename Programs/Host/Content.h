#pragma once

#include "Engine/World.h"

#include <chrono>
#include <stdexcept>

/** What is wrong with a line. The text never quotes the line, which may hold a password. */
struct FBadLine : std::runtime_error
{
	using std::runtime_error::runtime_error;
};

/**
 * Plays the part of the game's content: owns a world with the module's game mode and one connection, and prints that
 * connection's events. Like content, it knows the module through reflection only.
 */
class FContent
{
public:
	FContent();

	/** Carries out one line of input. Throws FBadLine. */
	void Execute(std::string_view Line);

	void RunFrame();

	/** Runs frames until no request is pending. */
	void Wait();

	/** Sleeps until a frame has work or the descriptor, if there is one, can be read. Tells whether it can. */
	bool Sleep(int InputDescriptor = -1) const;

private:
	void Call(const FString& FunctionName, const FString& Json);
	void Join(const FString& PlayerName, const FString& Options);
	void Show(const FString& PlayerName);
	void OnEvent(const FString& EventName, const UFunction& Signature, const void* Parameters);

	/** Puts the values of $token and $instance in their places. */
	FString Expand(FStringView Text) const;

	UWorld World;
	AActor* Connection = nullptr;
	FString SessionToken;
	std::chrono::steady_clock::time_point LastFrame = std::chrono::steady_clock::now();
};
