/*
 * Writes log lines and failed checks to standard error, where a failed check also aborts the
 * process and so never returns.
 */
#include "Log.h"

#include <cstdio>
#include <cstdlib>

void WriteLogLine(const FLogCategory& Category, ELogVerbosity Verbosity, const FString& Message)
{
	const char* Level = Verbosity == ELogVerbosity::Warning ? "Warning: " : "";
	std::fprintf(stderr, "%s: %s%s\n", Category.Name, Level, ToUtf8(Message).c_str());
}

void FailCheck(const char* File, int Line, const char* Message)
{
	std::fprintf(stderr, "%s:%d: fatal: %s\n", File, Line, Message);
	std::abort();
}
