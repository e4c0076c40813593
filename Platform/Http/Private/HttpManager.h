#pragma once

#include "HttpWorker.h"

#include <unordered_map>

class FHttpRequest;

/** The game thread's side of the service. It keeps each started request alive until the worker returns its transfer. */
class FHttpManager
{
public:
	FHttpManager(std::string CaFile, float Timeout) : Worker(std::move(CaFile), Timeout) {}

	void Start(std::shared_ptr<FHttpRequest> Request, FHttpMessage Message);
	void DeliverCompletions();
	size_t CountPendingRequests() const { return Pending.size(); }

	FHttpWorker& GetWorker() { return Worker; }

private:
	std::unordered_map<const FTransfer*, std::shared_ptr<FHttpRequest>> Pending;
	FHttpWorker Worker;
};
