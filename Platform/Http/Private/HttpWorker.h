#pragma once

#include "TransferQueue.h"

#include <atomic>
#include <thread>

/** Owns the thread that does the networking, which starts with the first transfer. Called from the game thread. */
class FHttpWorker
{
public:
	FHttpWorker(std::string InCaFile, float InTimeout);

	/** Drops the transfers it still has, without waiting for the network. */
	~FHttpWorker();

	void Submit(FTransferPtr Transfer);
	FTransferQueue& GetFinished() { return Finished; }

	void SetTimeout(float Seconds);
	float GetTimeout() const { return Timeout; }

private:
	void Run();

	const std::string CaFile;
	std::atomic<float> Timeout;
	std::atomic<bool> bStopping = false;

	/** Raised after Timeout or bStopping has changed. */
	FWakeSignal Changed;

	FTransferQueue Submitted;
	FTransferQueue Finished;
	std::jthread Thread;
};
