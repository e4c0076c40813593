#include "Kestravane.h"
#include "BackendJson.h"

FString EscapeControlCharacters(const FString& Json)
{
	FString Escaped;
	Escaped.Reserve(Json.Len());
	for (int32 Index = 0; Index < Json.Len(); ++Index)
	{
		// The converter does escape these three inside texts, so a raw one belongs to the layout.
		const TCHAR Char = Json[Index];
		const bool bLayout = Char == TEXT('\t') || Char == TEXT('\r') || Char == TEXT('\n');
		if (Char < TEXT(' ') && !bLayout)
		{
			Escaped += FString::Printf(TEXT("\\u%04X"), static_cast<int32>(Char));
		}
		else
		{
			Escaped += Char;
		}
	}
	return Escaped;
}

bool IsBlank(const FString& Text)
{
	for (int32 Index = 0; Index < Text.Len(); ++Index)
	{
		if (!FChar::IsWhitespace(Text[Index]))
		{
			return false;
		}
	}
	return true;
}
