#pragma once

#include "BackendRecords.h"
#include "GameFramework/Actor.h"
#include "Http.h"
#include "AAuthConnection.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAuthLoginFailDelegate, int32, status);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FAuthLoginSuccessDelegate, FString, token, FString, global_score);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAuthFindServerSuccessDelegate, FString, ipAddress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAuthFindServerFailureDelegate, FString, errorExplanation);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FAuthVerifySessionDelegate, int32, status, FString, global_score);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAuthUpdateUserDelegate, int32, status);

/**
 * The client of the account backend. Each operation sends one request and returns at once; the outcome arrives later
 * as an event. The HTTP service owns the requests, and drops the answers to a connection that has been destroyed.
 *
 * BaseUrl and ApiToken come from the section [Kestravane.Backend] of the game's configuration.
 */
UCLASS()
class KESTRAVANE_API AAAuthConnection : public AActor
{
	GENERATED_BODY()

	FHttpModule* Http;
	FString ApiBaseUrl;

public:
	AAAuthConnection();

	virtual void BeginPlay() override;

	/** Login, Signup or FindServer was refused, or a login's answer was not readable. */
	UPROPERTY(BlueprintAssignable, Category = "Backend")
	FAuthLoginFailDelegate OnAuthFailure;

	/** Login or Signup succeeded. */
	UPROPERTY(BlueprintAssignable, Category = "Backend")
	FAuthLoginSuccessDelegate OnAuthSuccess;

	UPROPERTY(BlueprintAssignable, Category = "Backend")
	FAuthFindServerSuccessDelegate OnFindServerSuccess;

	/** Carries the text of the answer, which is empty if none came. */
	UPROPERTY(BlueprintAssignable, Category = "Backend")
	FAuthFindServerFailureDelegate OnFindServerFailure;

	/** Raised for every answer, whatever its status. 404 means that the backend does not know the session. */
	UPROPERTY(BlueprintAssignable, Category = "Backend")
	FAuthVerifySessionDelegate OnVerifyUserSessionResponse;

	/** The status is 0 if no answer came. */
	UPROPERTY(BlueprintAssignable, Category = "Backend")
	FAuthUpdateUserDelegate OnUpdateUserResponse;

	/** Raises OnAuthSuccess or OnAuthFailure, or nothing if the backend cannot be reached. */
	UFUNCTION(BlueprintCallable, Category = "Backend")
	void Login(FRequest_Login LoginCredentials);

	/** Creates an account, with the same events as Login. */
	UFUNCTION(BlueprintCallable, Category = "Backend")
	void Signup(FRequest_Login LoginCredentials);

	/** Raises OnFindServerSuccess or OnFindServerFailure; a refusal raises OnAuthFailure first. */
	UFUNCTION(BlueprintCallable, Category = "Backend")
	void FindServer(FRequest_FindServer AuthorizedToken);

	/** Raises OnVerifyUserSessionResponse, or nothing if no answer comes. */
	UFUNCTION(BlueprintCallable, Category = "Backend")
	void VerifyUserSession(FRequest_VerifyUserSession AuthorizedToken);

	/** Reports a player's score. Raises OnUpdateUserResponse. */
	UFUNCTION(BlueprintCallable, Category = "Backend")
	void UpdateUserData(FRequest_UpdateUser AuthorizedToken);

	/** Reports a server's player count. Raises nothing. */
	UFUNCTION(BlueprintCallable, Category = "Backend")
	void UpdateNumberOfUsers(FRequest_UpdateNumberOfUsers NumberOfUsers);

private:
	using FCompletionHandler = void (AAAuthConnection::*)(FHttpRequestPtr, FHttpResponsePtr, bool);

	TSharedRef<IHttpRequest> RequestWithRoute(FString Route);
	TSharedRef<IHttpRequest> PostRequest(FString Route, FString Body);
	TSharedRef<IHttpRequest> PutRequest(FString Route, FString Body);
	static void SetRequestHeaders(const TSharedRef<IHttpRequest>& Request);
	void Send(const TSharedRef<IHttpRequest>& Request, FCompletionHandler Handler);

	/** Whether a whole answer came with a status from 200 to 206. Any other status raises OnAuthFailure. */
	bool ResponseIsValid(FHttpResponsePtr Response, bool bWasSuccessful);

	void LoginResponse(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bWasSuccessful);
	void FindServerResponse(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bWasSuccessful);
	void VerifyUserSessionResponse(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bWasSuccessful);
	void UpdateUserDataResponse(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bWasSuccessful);
	void UpdateNumberOfUsersResponse(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bWasSuccessful);
};
