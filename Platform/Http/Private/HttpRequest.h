#pragma once

#include "Http.h"
#include "Transfer.h"

class FHttpManager;

/** Collects a message and gives it away when started, so the worker never shares anything with the caller. */
class FHttpRequest final : public IHttpRequest, public std::enable_shared_from_this<FHttpRequest>
{
public:
	explicit FHttpRequest(std::weak_ptr<FHttpManager> InManager) : Manager(std::move(InManager)) {}

	void SetURL(FStringView Url) override;
	void SetHeader(FStringView Name, FStringView Value) override;
	void SetVerb(FStringView Verb) override;
	void SetContentAsString(FStringView Content) override { Message.Body = ToUtf8(Content); }
	FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return OnComplete; }
	bool ProcessRequest() override;

	void Complete(FTransfer&& Transfer);

private:
	/** Empty once the request has been started, and after the service has shut down. */
	std::weak_ptr<FHttpManager> Manager;

	FHttpMessage Message;
	FHttpRequestCompleteDelegate OnComplete;
};
