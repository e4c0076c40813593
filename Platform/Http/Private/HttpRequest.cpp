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

/** Enough for a few short headers, so that their block is allocated once. */
constexpr size_t UsualHeaderBytes = 160;

bool IsOneLine(FStringView Text)
{
	return std::ranges::none_of(Text, [](TCHAR Char) { return Char == u'\r' || Char == u'\n' || Char == 0; });
}

/** Whether Text can stand as a verb or a header's name. */
bool IsWord(FStringView Text)
{
	const auto IsAllowed = [](TCHAR Char) { return Char > u' ' && Char <= u'~' && Char != u':' && Char != u';'; };
	return !Text.empty() && std::ranges::all_of(Text, IsAllowed);
}
}

void FHttpRequest::SetURL(FStringView Url)
{
	Message.bMalformed |= !IsOneLine(Url);
	Message.Url = ToUtf8(Url);
}

void FHttpRequest::SetHeader(FStringView Name, FStringView Value)
{
	Message.bMalformed |= !IsWord(Name) || !IsOneLine(Value);
	Message.Headers.reserve(UsualHeaderBytes);
	Message.Headers.append(ToUtf8(Name)).append(": ").append(ToUtf8(Value)).append("\n");
}

void FHttpRequest::SetVerb(FStringView Verb)
{
	Message.bMalformed |= !IsWord(Verb);
	Message.Verb = ToUtf8(Verb);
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
