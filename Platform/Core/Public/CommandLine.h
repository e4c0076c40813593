#pragma once

#include "Text.h"

/** The command line of the process, as one text. */
struct FCommandLine
{
	static void Set(const FString& Text);
	static const TCHAR* Get();
};

struct FParse
{
	/**
	 * Finds Name in Stream, in any letter case and not directly after a letter or digit, and gives the text that
	 * follows it: up to the closing quote where the switch or its value is quoted, else up to white space or, if asked,
	 * a comma. Leaves Value alone when Name is absent.
	 */
	static bool Value(const TCHAR* Stream, const TCHAR* Name, FString& Value, bool bShouldStopOnSeparator = true);
};
