#pragma once

#include "Text.h"

enum class ELogVerbosity
{
	Warning,
	Log
};

/** Names the source of a log line. */
struct FLogCategory
{
	const char* Name;
};

/** Writes one line to standard error. Game thread only. */
void WriteLogLine(const FLogCategory& Category, ELogVerbosity Verbosity, const FString& Message);

#define DECLARE_LOG_CATEGORY_EXTERN(Category, DefaultVerbosity, CompiledVerbosity) extern const FLogCategory Category
#define DEFINE_LOG_CATEGORY(Category) \
	const FLogCategory Category \
	{ \
#Category \
	}
#define DEFINE_LOG_CATEGORY_STATIC(Category, DefaultVerbosity, CompiledVerbosity) static DEFINE_LOG_CATEGORY(Category)

/** A shipping build still checks the arguments, but neither evaluates nor keeps them. */
#define UE_LOG(Category, Verbosity, ...) \
	do \
	{ \
		if constexpr (!NO_LOGGING) \
		{ \
			WriteLogLine(Category, ELogVerbosity::Verbosity, FString::Printf(__VA_ARGS__)); \
		} \
	} while (false)
