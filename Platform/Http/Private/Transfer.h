#pragma once

#include "CoreTypes.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using FHttpClock = std::chrono::steady_clock;

struct FHttpHeader
{
	std::string Name;
	std::string Value;
};

/** What a request is to send. */
struct FHttpMessage
{
	std::string Verb = "GET";
	std::string Url;
	std::vector<FHttpHeader> Headers;
	std::string Body;
};

/** A started request and its outcome, as plain bytes. It passes to the worker and back, and has one owner at a time. */
struct FTransfer
{
	FHttpMessage Message;
	FHttpClock::time_point StartTime;

	/** Zero until a status line has arrived. */
	int32 Status = 0;
	std::string Answer;

	/** Null on success. A fixed text, so that nothing of the request can reach the log. */
	const char* Failure = nullptr;
};

using FTransferPtr = std::unique_ptr<FTransfer>;
