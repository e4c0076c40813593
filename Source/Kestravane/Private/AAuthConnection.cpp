#include "Kestravane.h"
#include "AAuthConnection.h"
#include "BackendJson.h"

namespace
{
const float RequestTimeoutSeconds = 15.0f;

FString GetBackendSetting(const TCHAR* Key)
{
	FString Value;
	// The class's default object may be constructed before there is a configuration.
	if (GConfig)
	{
		GConfig->GetString(TEXT("Kestravane.Backend"), Key, Value, GGameIni);
	}
	return Value;
}
}

AAAuthConnection::AAAuthConnection() : ApiBaseUrl(GetBackendSetting(TEXT("BaseUrl")))
{
	PrimaryActorTick.bCanEverTick = false;
	Http = &FHttpModule::Get();
}

void AAAuthConnection::BeginPlay()
{
	Super::BeginPlay();
}

void AAAuthConnection::Login(FRequest_Login LoginCredentials)
{
	Send(PostRequest(TEXT("v1/users/authenticate/"), ToJsonBody(LoginCredentials)), &AAAuthConnection::LoginResponse);
}

void AAAuthConnection::Signup(FRequest_Login LoginCredentials)
{
	Send(PostRequest(TEXT("v1/users/"), ToJsonBody(LoginCredentials)), &AAAuthConnection::LoginResponse);
}

void AAAuthConnection::FindServer(FRequest_FindServer AuthorizedToken)
{
	Send(
		PostRequest(TEXT("v1/users/find_server/"), ToJsonBody(AuthorizedToken)), &AAAuthConnection::FindServerResponse);
}

void AAAuthConnection::VerifyUserSession(FRequest_VerifyUserSession AuthorizedToken)
{
	Send(PostRequest(TEXT("v1/users/verify_token/"), ToJsonBody(AuthorizedToken)),
		&AAAuthConnection::VerifyUserSessionResponse);
}

void AAAuthConnection::UpdateUserData(FRequest_UpdateUser AuthorizedToken)
{
	Send(PutRequest(TEXT("v1/users/partial_update/"), ToJsonBody(AuthorizedToken)),
		&AAAuthConnection::UpdateUserDataResponse);
}

void AAAuthConnection::UpdateNumberOfUsers(FRequest_UpdateNumberOfUsers NumberOfUsers)
{
	Send(PutRequest(TEXT("v1/servers/partial_update/"), ToJsonBody(NumberOfUsers)),
		&AAAuthConnection::UpdateNumberOfUsersResponse);
}

TSharedRef<IHttpRequest> AAAuthConnection::RequestWithRoute(FString Route)
{
	// The timeout is the service's: from here on it holds for every request of the process.
	Http->SetHttpTimeout(RequestTimeoutSeconds);

	TSharedRef<IHttpRequest> Request = Http->CreateRequest();
	Request->SetURL(ApiBaseUrl + Route);
	SetRequestHeaders(Request);
	return Request;
}

TSharedRef<IHttpRequest> AAAuthConnection::PostRequest(FString Route, FString Body)
{
	TSharedRef<IHttpRequest> Request = RequestWithRoute(MoveTemp(Route));
	Request->SetVerb(TEXT("POST"));
	Request->SetContentAsString(Body);
	return Request;
}

TSharedRef<IHttpRequest> AAAuthConnection::PutRequest(FString Route, FString Body)
{
	TSharedRef<IHttpRequest> Request = RequestWithRoute(MoveTemp(Route));
	Request->SetVerb(TEXT("PUT"));
	Request->SetContentAsString(Body);
	return Request;
}

void AAAuthConnection::SetRequestHeaders(const TSharedRef<IHttpRequest>& Request)
{
	Request->SetHeader(TEXT("User-Agent"), TEXT("X-UnrealEngine-Agent"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json"));
	Request->SetHeader(TEXT("Accept"), TEXT("application/json"));
	Request->SetHeader(TEXT("Authorization"), TEXT("Token ") + GetBackendSetting(TEXT("ApiToken")));
}

void AAAuthConnection::Send(const TSharedRef<IHttpRequest>& Request, FCompletionHandler Handler)
{
	Request->OnProcessRequestComplete().BindUObject(this, Handler);
	Request->ProcessRequest();
}

bool AAAuthConnection::ResponseIsValid(FHttpResponsePtr Response, bool bWasSuccessful)
{
	if (!bWasSuccessful || !Response.IsValid())
	{
		return false;
	}

	const int32 Status = Response->GetResponseCode();
	if (Status >= 200 && Status <= 206)
	{
		return true;
	}
	UE_LOG(LogKestravane, Warning, TEXT("Http Response returned error code: %d"), Status);
	OnAuthFailure.Broadcast(Status);
	return false;
}

void AAAuthConnection::LoginResponse(FHttpRequestPtr, FHttpResponsePtr Response, bool bWasSuccessful)
{
	UE_LOG(LogKestravane, Log, TEXT("ENTERED LOGIN RESPONSE"));
	if (!ResponseIsValid(Response, bWasSuccessful))
	{
		return;
	}

	FResponse_Login Answer;
	if (FromJsonBody(Response->GetContentAsString(), Answer))
	{
		OnAuthSuccess.Broadcast(Answer.token, Answer.global_score);
	}
	else
	{
		// A proxy's page, say: a good status, but nobody has been logged in.
		OnAuthFailure.Broadcast(Response->GetResponseCode());
	}
}

void AAAuthConnection::FindServerResponse(FHttpRequestPtr, FHttpResponsePtr Response, bool bWasSuccessful)
{
	const bool bValid = ResponseIsValid(Response, bWasSuccessful);
	const FString Body = Response.IsValid() ? Response->GetContentAsString() : FString();

	FResponse_FindServer Answer;
	if (bValid && FromJsonBody(Body, Answer))
	{
		OnFindServerSuccess.Broadcast(Answer.public_address);
	}
	else
	{
		OnFindServerFailure.Broadcast(Body);
	}
}

void AAAuthConnection::VerifyUserSessionResponse(FHttpRequestPtr, FHttpResponsePtr Response, bool)
{
	UE_LOG(LogKestravane, Log, TEXT("ENTERED VERIFY USER RESPONSE"));

	// An event without an answer behind it would reset the player's score.
	if (Response.IsValid())
	{
		FResponse_VerifyUserSession Answer;
		FromJsonBody(Response->GetContentAsString(), Answer);
		OnVerifyUserSessionResponse.Broadcast(Response->GetResponseCode(), Answer.global_score);
	}
}

void AAAuthConnection::UpdateUserDataResponse(FHttpRequestPtr, FHttpResponsePtr Response, bool)
{
	const int32 Status = Response.IsValid() ? Response->GetResponseCode() : 0;
	UE_LOG(LogKestravane, Log, TEXT("USER SCORE Update Request returned response code: %d"), Status);
	OnUpdateUserResponse.Broadcast(Status);
}

void AAAuthConnection::UpdateNumberOfUsersResponse(FHttpRequestPtr, FHttpResponsePtr Response, bool)
{
	if (Response.IsValid())
	{
		UE_LOG(LogKestravane, Log, TEXT("SERVER NUM_USERS Update Request returned response code: %d"),
			Response->GetResponseCode());
	}
}
