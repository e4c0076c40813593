#pragma once

#include "TransferQueue.h"

#include <curl/curl.h>

#include <list>
#include <optional>
#include <span>

/**
 * Runs a bounded number of transfers on libcurl, keeping handles and connections for the next ones.
 * Every transfer it is given ends up in the queue of finished ones, unless the pool is destroyed first.
 *
 * Only a few are active at a time: connecting, or sent a moment ago. One whose answer is late is merely waiting and
 * makes room for another, so a fast server gets few connections and a slow one as many as it needs.
 */
class FTransferPool
{
public:
	/** An empty CaFile stands for the system's certificates. */
	FTransferPool(std::string InCaFile, FTransferQueue& InFinished);
	~FTransferPool();

	bool HasRoom() const;

	/** Transfers must come in the order of their start times. */
	void Start(FTransferPtr Transfer, FHttpClock::time_point ExpiredUpTo);

	/** Does what the network allows without blocking, then fails the transfers that have run out of time. */
	void Advance(FHttpClock::time_point ExpiredUpTo);

	/** Sleeps until Advance has work or can make room, one of the other descriptors is ready, or the time is up. */
	void Wait(std::span<curl_waitfd> Others, std::chrono::milliseconds Limit);

	std::optional<FHttpClock::time_point> GetOldestStartTime() const;

private:
	struct FLibrary
	{
		FLibrary();
		FLibrary(const FLibrary&) = delete;
		~FLibrary();
	};

	class FChannel;
	using FChannelList = std::list<FChannel>;

	void CountWaiting(FHttpClock::time_point Now);
	void Release(FChannelList::iterator Channel, CURLcode Result);
	void Finish(FTransferPtr Transfer, CURLcode Result);

	const std::string CaFile;
	const size_t DescriptorBudget;
	FTransferQueue& Finished;
	FLibrary Library;
	THandle<CURLM, curl_multi_cleanup> Multi;

	/** Oldest first. Channels move between the lists by splicing, since libcurl holds their addresses. */
	FChannelList Busy;
	FChannelList Idle;

	/** How many of the busy channels were merely waiting at the last Advance, and when the next one will be. */
	size_t WaitingCount = 0;
	std::optional<FHttpClock::time_point> NextWaitingTime;
};
