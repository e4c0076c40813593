#pragma once

#include "GameFramework/PlayerController.h"

#include <deque>
#include <unordered_map>

/**
 * Knows the players of one world and keeps each client's copy of its own controller up to date, within the process.
 *
 * Nothing tells it when a property is written, and comparing every controller would make a frame cost more with each
 * player. So a frame updates the controllers on which a reflected function has run, and a few more in turn.
 */
class FNetDriver
{
public:
	static constexpr size_t TurnsPerFrame = 16;

	/** Makes the client's copy, with the values that the controller has now. */
	void AddPlayer(APlayerController& Controller);
	void RemovePlayer(APlayerController& Controller);

	/** Null if no player in the game joined under that name. */
	APlayerController* FindPlayer(const FString& Name) const;

	/** Updates the client's copy at the end of this frame, ahead of its turn. */
	void ForceNetUpdate(const APlayerController& Controller) { Forced.push_back(&Controller); }

	void Tick();

private:
	std::unordered_map<FString, APlayerController*> Players;
	std::vector<TWeakObjectPtr<APlayerController>> Forced;
	/** The longest waiting first. A player who has left is dropped on reaching the front. */
	std::deque<TWeakObjectPtr<APlayerController>> Turns;
};
