#include "HttpManager.h"

#include "HttpRequest.h"

void FHttpManager::Start(std::shared_ptr<FHttpRequest> Request, FHttpMessage Message)
{
	FTransferPtr Transfer = std::make_unique<FTransfer>();
	Transfer->Message = std::move(Message);
	Transfer->StartTime = FHttpClock::now();
	Pending.emplace(Transfer.get(), std::move(Request));
	Worker.Submit(std::move(Transfer));
}

void FHttpManager::DeliverCompletions()
{
	// One batch a tick, so a request that a handler starts completes in a later one.
	for (const FTransferPtr& Transfer : Worker.GetFinished().TakeAll())
	{
		const std::shared_ptr<FHttpRequest> Request = std::move(Pending.extract(Transfer.get()).mapped());
		Request->Complete(std::move(*Transfer));
	}
}
