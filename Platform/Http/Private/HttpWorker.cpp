#include "HttpWorker.h"

#include "TransferPool.h"

#include <algorithm>

using namespace std::chrono;

namespace
{
constexpr milliseconds LongestSleep = hours(1);

/** Transfers that started at this time or before have run out of time. */
FHttpClock::time_point GetExpiry(float Timeout)
{
	// Stands in for "no limit", and keeps huge values within the clock's range.
	constexpr duration<double> Forever = years(100);
	const duration<double> Limit = Timeout > 0 ? std::min(duration<double>(Timeout), Forever) : Forever;
	return FHttpClock::now() - duration_cast<FHttpClock::duration>(Limit);
}

milliseconds GetTimeToNextExpiry(const FTransferPool& Pool, float Timeout)
{
	const auto Oldest = Pool.GetOldestStartTime();
	return Oldest ? std::clamp(ceil<milliseconds>(*Oldest - GetExpiry(Timeout)), 0ms, LongestSleep) : LongestSleep;
}

/** Takes transfers from a queue one at a time, oldest first, and locks it only once for each batch. */
class FBacklog
{
public:
	explicit FBacklog(FTransferQueue& InQueue) : Queue(InQueue) {}

	/** Null when there is none. */
	FTransferPtr TakeNext()
	{
		if (Next == Batch.size())
		{
			Batch = Queue.TakeAll();
			Next = 0;
		}
		return Batch.empty() ? nullptr : std::move(Batch[Next++]);
	}

private:
	FTransferQueue& Queue;
	std::vector<FTransferPtr> Batch;
	size_t Next = 0;
};
}

FHttpWorker::FHttpWorker(std::string InCaFile, float InTimeout) : CaFile(std::move(InCaFile)), Timeout(InTimeout) {}

FHttpWorker::~FHttpWorker()
{
	bStopping = true;
	Changed.Raise();
}

void FHttpWorker::Submit(FTransferPtr Transfer)
{
	Submitted.Add(std::move(Transfer));
	if (!Thread.joinable())
	{
		Thread = std::jthread([this] { Run(); });
	}
}

void FHttpWorker::SetTimeout(float Seconds)
{
	// Callers set the same value before every request; that must not cost a wake-up.
	if (Timeout.exchange(Seconds) != Seconds)
	{
		Changed.Raise();
	}
}

void FHttpWorker::Run()
{
	FTransferPool Pool(CaFile, Finished);
	FBacklog Backlog(Submitted);
	while (!bStopping)
	{
		// Queued transfers need no timer: the running ones are older, so they expire first and make room.
		const FHttpClock::time_point Expiry = GetExpiry(Timeout);
		Pool.Advance(Expiry);
		for (FTransferPtr Transfer; Pool.HasRoom() && (Transfer = Backlog.TakeNext());)
		{
			Pool.Start(std::move(Transfer), Expiry);
		}

		// A full pool leaves the queue alone, so during a burst the game thread adds to it without a system call.
		curl_waitfd Signals[] = {
			{Changed.GetDescriptor(), CURL_WAIT_POLLIN, 0}, {Submitted.GetDescriptor(), CURL_WAIT_POLLIN, 0}};
		Pool.Wait(std::span(Signals, Pool.HasRoom() ? 2 : 1), GetTimeToNextExpiry(Pool, Timeout));
		if (Signals[0].revents)
		{
			Changed.Clear();
		}
	}
}
