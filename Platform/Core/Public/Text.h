#pragma once

#include "CoreTypes.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace ESearchCase
{
enum Type
{
	CaseSensitive,
	IgnoreCase
};
}

/** Classes of characters. They cover ASCII and do not depend on the locale. */
struct FChar
{
	static bool IsWhitespace(TCHAR Char) { return Char == u' ' || (Char >= u'\t' && Char <= u'\r'); }
	static bool IsDigit(TCHAR Char) { return Char >= u'0' && Char <= u'9'; }
	static bool IsAlnum(TCHAR Char) { return IsDigit(Char) || (ToLower(Char) >= u'a' && ToLower(Char) <= u'z'); }
	static TCHAR ToLower(TCHAR Char) { return Char >= u'A' && Char <= u'Z' ? Char + (u'a' - u'A') : Char; }
};

using FStringView = std::u16string_view;

/** A text of UTF-16 code units. It may hold U+0000; only operator* stops there. */
class FString
{
public:
	FString() = default;
	FString(const TCHAR* Text) : Units(Text ? Text : u"") {}
	explicit FString(FStringView Text) : Units(Text) {}
	explicit FString(std::u16string&& Text) : Units(std::move(Text)) {}

	/**
	 * Knows %%, %s for a text, and %c, %d, %i, %o, %u, %x and %X for an int32, with the flags of printf and a width and
	 * a precision in digits. An argument that does not meet a conversion of its kind stops the process.
	 */
	template <typename... TArguments>
	static FString Printf(const TCHAR* Format, TArguments... Arguments)
	{
		return FormatArguments(Format, {FArgument(Arguments)...});
	}

	int32 Len() const { return static_cast<int32>(Units.size()); }
	bool IsEmpty() const { return Units.empty(); }
	const TCHAR* operator*() const { return Units.c_str(); }
	TCHAR operator[](int32 Index) const { return Units.at(Index); }
	operator FStringView() const { return Units; }

	/** Releases the storage as well. */
	void Empty() { std::u16string().swap(Units); }
	void Reserve(int32 Length) { Units.reserve(Length); }

	FString& operator+=(TCHAR Char)
	{
		Units.push_back(Char);
		return *this;
	}

	FString& operator+=(FStringView Text)
	{
		Units.append(Text);
		return *this;
	}

	/** A copy in which every occurrence of From is replaced. */
	FString Replace(FStringView From, FStringView To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

	/** Compares exactly, letter case included. */
	bool operator==(const FString&) const = default;

private:
	using FArgument = std::variant<int32, const TCHAR*>;
	static FString FormatArguments(FStringView Format, std::initializer_list<FArgument> Arguments);

	std::u16string Units;
};

FString operator+(FStringView Left, FStringView Right);

template <>
struct std::hash<FString>
{
	// Not noexcept, so that a table keeps each key's hash instead of working it out at every probe.
	size_t operator()(const FString& Text) const { return std::hash<FStringView>()(Text); }
};

struct FCString
{
	/** The decimal integer that Text begins with, after white space and one sign; else 0. Saturates. */
	static int32 Atoi(const TCHAR* Text);
};

bool EqualsIgnoringCase(FStringView Left, FStringView Right);

/** The first place, at Start or later, where Wanted stands in Text; else npos. */
size_t FindIgnoringCase(FStringView Text, FStringView Wanted, size_t Start = 0);

/** Invalid sequences become U+FFFD. */
FString FromUtf8(std::string_view Bytes);

/** Lone surrogates become U+FFFD. */
std::string ToUtf8(FStringView Text);
