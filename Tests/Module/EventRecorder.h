/*
 * Turns the events of a connection into one text that a test can compare as a whole. Listen binds
 * a handler to each event, the handlers pass their arguments to Note, and Note appends them to a
 * shared text. Take hands that text out and empties it, so a test sees the events of one step at a
 * time.
 */
#pragma once

#include "AAuthConnection.h"
#include "EventRecorder.generated.h"

/** Notes the events of a connection as one text, such as "AuthFailure(500) FindServerFailure(oops)". */
UCLASS()
class UEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(AAAuthConnection& Connection)
	{
		/* Dynamic delegates find a handler by its name, so each handler below has to be a
		   UFUNCTION. */
		Connection.OnAuthFailure.AddDynamic(this, &UEventRecorder::AuthFailure);
		Connection.OnAuthSuccess.AddDynamic(this, &UEventRecorder::AuthSuccess);
		Connection.OnFindServerSuccess.AddDynamic(this, &UEventRecorder::FindServerSuccess);
		Connection.OnFindServerFailure.AddDynamic(this, &UEventRecorder::FindServerFailure);
		Connection.OnVerifyUserSessionResponse.AddDynamic(this, &UEventRecorder::Verify);
		Connection.OnUpdateUserResponse.AddDynamic(this, &UEventRecorder::Update);
	}

	/** What has been raised since the last call. */
	std::string Take() { return std::exchange(Events, {}); }

private:
	UFUNCTION()
	void AuthFailure(int32 Status) { Note(TEXT("AuthFailure(%d)"), Status); }

	UFUNCTION()
	void AuthSuccess(FString Token, FString Score) { Note(TEXT("AuthSuccess(%s,%s)"), *Token, *Score); }

	UFUNCTION()
	void FindServerSuccess(FString Address) { Note(TEXT("FindServerSuccess(%s)"), *Address); }

	UFUNCTION()
	void FindServerFailure(FString Text) { Note(TEXT("FindServerFailure(%s)"), *Text); }

	UFUNCTION()
	void Verify(int32 Status, FString Score) { Note(TEXT("Verify(%d,%s)"), Status, *Score); }

	UFUNCTION()
	void Update(int32 Status) { Note(TEXT("Update(%d)"), Status); }

	void Note(const TCHAR* Format, auto... Arguments)
	{
		/* The space goes only between events, so a single event stands without one. */
		Events += (Events.empty() ? "" : " ") + ToUtf8(FString::Printf(Format, Arguments...));
	}

	std::string Events;
};
