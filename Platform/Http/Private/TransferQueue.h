#pragma once

#include "Handles.h"
#include "Transfer.h"

#include <sys/eventfd.h>

#include <mutex>
#include <vector>

/** A flag that another thread can wait for in poll. */
class FWakeSignal
{
public:
	FWakeSignal() { checkf(Event.IsValid(), "the HTTP service cannot open a descriptor"); }

	void Raise() { eventfd_write(Event.Get(), 1); }

	void Clear()
	{
		eventfd_t Count;
		eventfd_read(Event.Get(), &Count);
	}

	int GetDescriptor() const { return Event.Get(); }

private:
	FDescriptor Event{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
};

/** Hands transfers from one thread to another. Its descriptor is readable exactly while it holds any. */
class FTransferQueue
{
public:
	void Add(FTransferPtr Transfer)
	{
		const std::lock_guard Lock(Mutex);
		if (Transfers.empty())
		{
			NotEmpty.Raise();
		}
		Transfers.push_back(std::move(Transfer));
	}

	std::vector<FTransferPtr> TakeAll()
	{
		const std::lock_guard Lock(Mutex);
		if (!Transfers.empty())
		{
			NotEmpty.Clear();
		}
		return std::exchange(Transfers, {});
	}

	int GetDescriptor() const { return NotEmpty.GetDescriptor(); }

private:
	std::mutex Mutex;
	std::vector<FTransferPtr> Transfers;
	FWakeSignal NotEmpty;
};
