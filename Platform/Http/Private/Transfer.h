#pragma once

#include "CoreTypes.h"

#include <chrono>
#include <memory>
#include <string>

using FHttpClock = std::chrono::steady_clock;

/** What a request is to send. */
struct FHttpMessage
{
	std::string Verb = "GET";
	std::string Url;
	/** Lines of "Name: Value", each ended by a line feed. One block, since thousands of messages may be waiting. */
	std::string Headers;
	std::string Body;

	/** A verb, URL or header was set that would change how its line is read. Such a message is never sent. */
	bool bMalformed = false;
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
