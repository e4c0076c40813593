#include "HttpRequest.h"

#include "HttpManager.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogHttp, Log, All);

namespace
{
class FHttpResponse final : public IHttpResponse
{
public:
	FHttpResponse(int32 InStatus, std::string InBody) : Status(InStatus), Body(std::move(InBody)) {}

	int32 GetResponseCode() const override { return Status; }
	FString GetContentAsString() const override { return FromUtf8(Body); }

private:
	int32 Status;
	std::string Body;
};

bool IsSameName(std::string_view Left, std::string_view Right)
{
	return std::ranges::equal(Left, Right, {}, FChar::ToLower, FChar::ToLower);
}
}

void FHttpRequest::SetHeader(const FString& Name, const FString& Value)
{
	FHttpHeader Header{ToUtf8(Name), ToUtf8(Value)};
	for (FHttpHeader& Earlier : Message.Headers)
	{
		if (IsSameName(Earlier.Name, Header.Name))
		{
			Earlier.Value = std::move(Header.Value);
			return;
		}
	}
	Message.Headers.push_back(std::move(Header));
}

bool FHttpRequest::ProcessRequest()
{
	const std::shared_ptr<FHttpManager> Service = std::exchange(Manager, {}).lock();
	if (Service)
	{
		Service->Start(shared_from_this(), std::move(Message));
	}
	return Service != nullptr;
}

void FHttpRequest::Complete(FTransfer&& Transfer)
{
	if (Transfer.Failure)
	{
		UE_LOG(LogHttp, Warning, TEXT("A request failed: %s"), *FromUtf8(Transfer.Failure));
	}

	FHttpResponsePtr Response;
	if (Transfer.Status != 0)
	{
		Response = FHttpResponsePtr(std::make_shared<FHttpResponse>(Transfer.Status, std::move(Transfer.Answer)));
	}
	OnComplete.ExecuteIfBound(FHttpRequestPtr(shared_from_this()), std::move(Response), !Transfer.Failure);
}
