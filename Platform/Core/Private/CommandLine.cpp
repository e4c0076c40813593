/*
 * Holds the command line as one text and finds the values of switches in such a text. Get points
 * into the stored text, so its result is good only until the next Set.
 */
#include "CommandLine.h"

#include <algorithm>

namespace
{
FString CommandLine;
}

void FCommandLine::Set(const FString& Text)
{
	CommandLine = Text;
}

const TCHAR* FCommandLine::Get()
{
	return *CommandLine;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Name, FString& Value, bool bShouldStopOnSeparator)
{
	const FStringView Text = Stream;
	size_t Found = FindIgnoringCase(Text, Name);
	// Skips a match inside a longer word: "config=" is not taken from "-myconfig=".
	while (Found != FStringView::npos && Found > 0 && FChar::IsAlnum(Text[Found - 1]))
	{
		Found = FindIgnoringCase(Text, Name, Found + 1);
	}
	if (Found == FStringView::npos)
	{
		return false;
	}

	const FStringView Before = Text.substr(0, Found);
	const FStringView After = Text.substr(Found + FStringView(Name).size());
	// Covers the quote after the name, as in -config="a b", and the one before the switch, as in
	// "-config=a b". Both give a b.
	if (After.starts_with(u'"') || Before.ends_with(u'"') || Before.ends_with(u"\"-"))
	{
		const FStringView Quoted = After.substr(After.starts_with(u'"') ? 1 : 0);
		Value = FString(Quoted.substr(0, Quoted.find(u'"')));
		return true;
	}

	const auto EndsValue = [&](TCHAR Char)
	{ return FChar::IsWhitespace(Char) || (bShouldStopOnSeparator && Char == u','); };
	const auto Start = std::find_if_not(After.begin(), After.end(), FChar::IsWhitespace);
	Value = FString(FStringView(Start, std::find_if(Start, After.end(), EndsValue)));
	return true;
}
