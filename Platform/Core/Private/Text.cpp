#include "Text.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <utf8.h>

namespace
{
bool IsAscii(const auto& Text)
{
	return std::all_of(Text.begin(), Text.end(), [](auto Unit) { return static_cast<uint32>(Unit) < 0x80; });
}

bool IsHighSurrogate(char32_t Unit)
{
	return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t Unit)
{
	return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

bool IsSameLetter(TCHAR Left, TCHAR Right)
{
	return FChar::ToLower(Left) == FChar::ToLower(Right);
}
}

FString FString::Replace(FStringView From, FStringView To, ESearchCase::Type SearchCase) const
{
	FString Result;
	FStringView Rest = Units;
	while (!From.empty())
	{
		const size_t Found = SearchCase == ESearchCase::IgnoreCase ? FindIgnoringCase(Rest, From) : Rest.find(From);
		if (Found == FStringView::npos)
		{
			break;
		}
		Result += Rest.substr(0, Found);
		Result += To;
		Rest.remove_prefix(Found + From.size());
	}
	Result += Rest;
	return Result;
}

FString FString::FormatArguments(FStringView Format, std::initializer_list<FArgument> Arguments)
{
	FString Result;
	for (const FArgument& Argument : Arguments)
	{
		const size_t Start = Format.find(u'%');
		const size_t Last = Format.find_first_of(u"sdxX", Start);
		checkf(Last != FStringView::npos, "a format has fewer conversions than arguments");

		Result += Format.substr(0, Start);
		if (Format[Last] == u's')
		{
			Result += std::get<const TCHAR*>(Argument);
		}
		else
		{
			const std::string Conversion = ToUtf8(Format.substr(Start, Last + 1 - Start));
			char Digits[32];
			std::snprintf(Digits, sizeof Digits, Conversion.c_str(), std::get<int32>(Argument));
			Result += FromUtf8(Digits);
		}
		Format.remove_prefix(Last + 1);
	}
	Result += Format;
	return Result;
}

FString operator+(FStringView Left, FStringView Right)
{
	FString Result;
	Result.Reserve(static_cast<int32>(Left.size() + Right.size()));
	Result += Left;
	Result += Right;
	return Result;
}

int32 FCString::Atoi(const TCHAR* Text)
{
	while (FChar::IsWhitespace(*Text))
	{
		++Text;
	}
	const bool bNegative = *Text == u'-';
	if (bNegative || *Text == u'+')
	{
		++Text;
	}

	const int64 Limit = int64{std::numeric_limits<int32>::max()} + (bNegative ? 1 : 0);
	int64 Magnitude = 0;
	for (; FChar::IsDigit(*Text); ++Text)
	{
		Magnitude = std::min(Magnitude * 10 + (*Text - u'0'), Limit);
	}
	return static_cast<int32>(bNegative ? -Magnitude : Magnitude);
}

bool EqualsIgnoringCase(FStringView Left, FStringView Right)
{
	return std::equal(Left.begin(), Left.end(), Right.begin(), Right.end(), IsSameLetter);
}

size_t FindIgnoringCase(FStringView Text, FStringView Wanted, size_t Start)
{
	const FStringView Rest = Text.substr(std::min(Start, Text.size()));
	const auto Found = std::search(Rest.begin(), Rest.end(), Wanted.begin(), Wanted.end(), IsSameLetter);
	return Found == Rest.end() ? FStringView::npos : Start + (Found - Rest.begin());
}

FString FromUtf8(std::string_view Bytes)
{
	if (IsAscii(Bytes))
	{
		return FString(std::u16string(Bytes.begin(), Bytes.end()));
	}
	return FString(utf8::utf8to16(utf8::replace_invalid(Bytes)));
}

std::string ToUtf8(FStringView Text)
{
	if (IsAscii(Text))
	{
		return std::string(Text.begin(), Text.end());
	}

	// The library throws on a lone surrogate and has no way to replace one.
	std::u16string Valid(Text);
	for (size_t Index = 0; Index < Valid.size(); ++Index)
	{
		if (IsHighSurrogate(Valid[Index]) && Index + 1 < Valid.size() && IsLowSurrogate(Valid[Index + 1]))
		{
			++Index;
		}
		else if (IsHighSurrogate(Valid[Index]) || IsLowSurrogate(Valid[Index]))
		{
			Valid[Index] = u'\uFFFD';
		}
	}
	return utf8::utf16to8(Valid);
}
