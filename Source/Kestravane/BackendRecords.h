#pragma once

// These declarations are the backend's wire format: each member goes out and comes in under its own name, and a body
// holds the members in this order. Scores travel as decimal text.

#include "BackendRecords.generated.h"

/** Sent to log in and to sign up. */
USTRUCT(BlueprintType)
struct FRequest_Login
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString email;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString password;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString clientVersion;
};

/** The answer to logging in and to signing up. */
USTRUCT()
struct FResponse_Login
{
	GENERATED_BODY()

	UPROPERTY()
	FString url;

	UPROPERTY()
	FString email;

	UPROPERTY()
	FString server;

	UPROPERTY()
	FString token;

	UPROPERTY()
	FString global_score;
};

/** Sent to ask for a game server in a region. */
USTRUCT(BlueprintType)
struct FRequest_FindServer
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString token;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString region;
};

/** The answer that names a game server. */
USTRUCT()
struct FResponse_FindServer
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString public_address;
};

/** Sent to ask whether a session is valid. */
USTRUCT(BlueprintType)
struct FRequest_VerifyUserSession
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString token;
};

/** The answer to a session check. The verdict is the HTTP status, not responseCode. */
USTRUCT()
struct FResponse_VerifyUserSession
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString global_score;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	int32 responseCode = 0;
};

/** Sent to report a player's score. */
USTRUCT(BlueprintType)
struct FRequest_UpdateUser
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString token;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString global_score;
};

/** The answer to a score report, of which only the HTTP status is used. */
USTRUCT()
struct FResponse_UpdateUser
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	int32 responseCode = 0;
};

/** Sent to report how many players a server holds. */
USTRUCT(BlueprintType)
struct FRequest_UpdateNumberOfUsers
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	FString instance_id;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Backend")
	int32 users_count = 0;
};
