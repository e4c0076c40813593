/*
 * Implements the UTF-16 text operations: replacing, printf-like formatting, parsing of integers,
 * comparison and search in any letter case, and conversion from and to UTF-8. FormatArguments
 * pairs each conversion in a format with the next argument and leaves the rendering to FormatText
 * or FormatNumber. The UTF-8 conversions copy plain ASCII unit by unit, and otherwise replace
 * malformed input before the library sees it, because the library would throw.
 */
#include "Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <utf8.h>

namespace
{
bool IsAscii(const auto& Text)
{
	// Where char is signed, a byte from 0x80 up is negative. The cast turns it into a huge number,
	// so it still fails the test.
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

/** In both, Conversion is one such as "%-8.3s". */
FString FormatText(const FString& Conversion, FStringView Text)
{
	if (const size_t Dot = FStringView(Conversion).find(u'.'); Dot != FStringView::npos)
	{
		Text = Text.substr(0, FCString::Atoi(*Conversion + Dot + 1));
	}
	// With "%-8.3s" and "abcdef", the text has been cut to "abc", and the width read here is -8:
	// five spaces follow the text. The cut must come first, so that the padding is counted from
	// what is left. Without a width, as in "%s", Atoi gives 0 and nothing is added.
	const int32 Width = FCString::Atoi(*Conversion + 1);
	const std::u16string Padding(std::max<int64>(std::abs(int64{Width}) - std::ssize(Text), 0), u' ');
	return Width < 0 ? Text + Padding : Padding + Text;
}

FString FormatNumber(const FString& Conversion, int32 Number)
{
	// The argument is an int, whatever length the conversion claims.
	std::string Format = ToUtf8(Conversion);
	std::erase(Format, 'l');
	// The first call only measures and the second writes, with its closing zero landing on the
	// string's own. An error gives a negative length, which becomes an empty text.
	std::string Digits(std::max(std::snprintf(nullptr, 0, Format.c_str(), Number), 0), ' ');
	std::snprintf(Digits.data(), Digits.size() + 1, Format.c_str(), Number);
	return FromUtf8(Digits);
}
}

FString FString::Replace(FStringView From, FStringView To, ESearchCase::Type SearchCase) const
{
	FString Result;
	FStringView Rest = Units;
	// An empty From would match everywhere without moving on, so the text is then returned
	// unchanged.
	while (!From.empty())
	{
		const size_t Found = SearchCase == ESearchCase::IgnoreCase ? FindIgnoringCase(Rest, From) : Rest.find(From);
		if (Found == FStringView::npos)
		{
			break;
		}
		Result += Rest.substr(0, Found);
		Result += To;
		// The search goes on behind the match and never looks into To: replacing "a" by "aa" in
		// "aba" gives "aabaa" and ends.
		Rest.remove_prefix(Found + From.size());
	}
	Result += Rest;
	return Result;
}

FString FString::FormatArguments(FStringView Format, std::initializer_list<FArgument> Arguments)
{
	FString Result;
	const FArgument* Next = Arguments.begin();
	for (size_t Start; (Start = Format.find(u'%')) != FStringView::npos;)
	{
		const size_t Last = Format.find_first_not_of(u"-+ #0123456789.hl", Start + 1);
		const bool bDoubled = Format.substr(Start).starts_with(u"%%");
		// A doubled sign gives a single one. A sign with no conversion letter after it, or with no
		// argument left, is copied as it stands, as in "100%".
		if (bDoubled || Last == FStringView::npos || Next == Arguments.end())
		{
			Result += Format.substr(0, Start + 1);
			Format.remove_prefix(Start + (bDoubled ? 2 : 1));
			continue;
		}

		const FArgument& Argument = *Next++;
		const int32* Number = std::get_if<int32>(&Argument);
		const TCHAR Letter = Format[Last];
		// The argument's type decides which letters are allowed, so the std::get and the
		// dereference below cannot meet the wrong type.
		checkf(FStringView(Number ? u"cdiouxX" : u"s").find(Letter) != FStringView::npos,
			"a conversion in a format is unknown, or does not fit its argument");

		const FString Conversion(Format.substr(Start, Last + 1 - Start));
		Result += Format.substr(0, Start);
		Result += Letter == u's' ? FormatText(Conversion, FString(std::get<const TCHAR*>(Argument)))
			: Letter == u'c'     ? FormatText(Conversion, std::u16string(1, static_cast<TCHAR>(*Number)))
								 : FormatNumber(Conversion, *Number);
		Format.remove_prefix(Last + 1);
	}
	checkf(Next == Arguments.end(), "a format has fewer conversions than arguments");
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

	// A negative number may be one larger in size, since int32 reaches from -2147483648 to
	// 2147483647.
	const int64 Limit = int64{std::numeric_limits<int32>::max()} + (bNegative ? 1 : 0);
	int64 Magnitude = 0;
	for (; FChar::IsDigit(*Text); ++Text)
	{
		// Clamping at each digit keeps the product far inside int64 however long the text is:
		// "99999999999" gives 2147483647.
		Magnitude = std::min(Magnitude * 10 + (*Text - u'0'), Limit);
	}
	return static_cast<int32>(bNegative ? -Magnitude : Magnitude);
}

bool EqualsIgnoringCase(FStringView Left, FStringView Right)
{
	// With both ends given, texts of different lengths compare as unequal and neither is read past
	// its end.
	return std::equal(Left.begin(), Left.end(), Right.begin(), Right.end(), IsSameLetter);
}

size_t FindIgnoringCase(FStringView Text, FStringView Wanted, size_t Start)
{
	const FStringView Rest = Text.substr(std::min(Start, Text.size()));
	const auto Found = std::search(Rest.begin(), Rest.end(), Wanted.begin(), Wanted.end(), IsSameLetter);
	// Found counts from the start of Rest, so Start is added to give an index into the whole Text.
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
		// A high surrogate with a low one behind it is one valid character, so both are stepped
		// over. Any other surrogate stands alone and is replaced.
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
