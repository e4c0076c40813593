/*
 * Bridges an HTTP delegate bound to a UObject to a std::function, so a test can take completions
 * in a lambda.
 */
#pragma once

#include "Http.h"
#include "Object.h"

#include <functional>

#include "CompletionRecorder.generated.h"

/** Passes completions on to a test. */
UCLASS()
class UCompletionRecorder : public UObject
{
	GENERATED_BODY()

public:
	void OnComplete(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bWasSuccessful)
	{
		Record(Request, Response, bWasSuccessful);
	}

	/* Set it before a completion arrives; calling an empty std::function throws. */
	std::function<void(FHttpRequestPtr, FHttpResponsePtr, bool)> Record;
};
