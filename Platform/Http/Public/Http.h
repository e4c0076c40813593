#pragma once

#include "Core.h"
#include "ModuleManager.h"
#include "Object.h"

#include <functional>
#include <memory>

class IHttpRequest;
class IHttpResponse;

using FHttpRequestPtr = TSharedPtr<IHttpRequest>;
using FHttpResponsePtr = TSharedPtr<IHttpResponse>;

/** What a server answered. There is one as soon as a status line has arrived, even if the request then failed. */
class IHttpResponse
{
public:
	virtual ~IHttpResponse() = default;

	virtual int32 GetResponseCode() const = 0;
	virtual FString GetContentAsString() const = 0;
};

/** The method to call when a request ends. It holds its object weakly: a destroyed object gets no call. */
class FHttpRequestCompleteDelegate
{
public:
	template <typename TObject, typename TClass>
	void BindUObject(TObject* Object, void (TClass::*Method)(FHttpRequestPtr, FHttpResponsePtr, bool))
	{
		Handler = [Weak = TWeakObjectPtr<TObject>(Object), Method](
					  FHttpRequestPtr Request, FHttpResponsePtr Response, bool bWasSuccessful)
		{
			if (TObject* const Target = Weak.Get())
			{
				(Target->*Method)(std::move(Request), std::move(Response), bWasSuccessful);
			}
		};
	}

	void ExecuteIfBound(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bWasSuccessful) const
	{
		if (Handler)
		{
			Handler(std::move(Request), std::move(Response), bWasSuccessful);
		}
	}

private:
	std::function<void(FHttpRequestPtr, FHttpResponsePtr, bool)> Handler;
};

/** One HTTPS request. Once it is started, the service keeps it alive until its completion has been delivered. */
class IHttpRequest
{
public:
	virtual ~IHttpRequest() = default;

	virtual void SetURL(FStringView Url) = 0;

	/** Headers are sent in the order they were set. Set each name once. */
	virtual void SetHeader(FStringView Name, FStringView Value) = 0;

	/** GET unless set. */
	virtual void SetVerb(FStringView Verb) = 0;

	/** Sent as UTF-8. */
	virtual void SetContentAsString(FStringView Content) = 0;

	/** Its flag says that a whole answer arrived, whatever the status code. */
	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;

	/**
	 * Starts the request and returns at once. It completes exactly once, in a later tick, even if it cannot be sent.
	 * A request is good for one use: a further call does nothing and returns false.
	 */
	virtual bool ProcessRequest() = 0;
};

/**
 * The HTTP service of the process, for the game thread only. It reads [HTTP] HttpTimeout and CaFile when it starts.
 * Requests that are pending when it shuts down are dropped without a completion.
 */
class FHttpModule : public IModuleInterface
{
public:
	static FHttpModule& Get();

	void StartupModule() override;
	void ShutdownModule() override;

	/** Counts from ProcessRequest, and holds for requests already started too. Zero or less means no limit. */
	void SetHttpTimeout(float Seconds);
	float GetHttpTimeout() const;

	TSharedRef<IHttpRequest> CreateRequest();

	/** Delivers the completions of the requests that have ended. */
	void Tick();

	/** How many started requests have yet to be delivered. */
	size_t CountPendingRequests() const;
	bool HasPendingRequests() const { return CountPendingRequests() > 0; }

	/** Readable while Tick has something to deliver, so that a main loop can sleep in poll. The service owns it. */
	int GetCompletionDescriptor() const;

private:
	std::shared_ptr<class FHttpManager> Manager;
};
