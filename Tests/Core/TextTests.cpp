#include "Text.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::string_view_literals;

std::u16string Units(FStringView Text)
{
	return std::u16string(Text);
}

TEST(Text, ConvertsBetweenUtf8AndUtf16WithoutLoss)
{
	const std::pair<std::string_view, FStringView> Cases[] = {
		{"", u""},
		{"a\0b"sv, u"a\0b"sv},
		{"é\0€😀"sv, u"\xE9\0\x20AC\xD83D\xDE00"sv},
		{"\uFFFF\U0010FFFF", u"\xFFFF\xDBFF\xDFFF"},
	};
	for (const auto& [Bytes, Text] : Cases)
	{
		EXPECT_EQ(Units(FromUtf8(Bytes)), Units(Text));
		EXPECT_EQ(ToUtf8(Text), Bytes);
	}
}

TEST(Text, ReplacesInvalidUtf8AndKeepsWhatFollows)
{
	const std::pair<std::string_view, FStringView> Cases[] = {
		{"x\xFFy", u"x\uFFFDy"},
		{"x\x80y", u"x\uFFFDy"},
		{"x\xC0\xAFy", u"x\uFFFDy"},
		{"x\xED\xA0\x80y", u"x\uFFFDy"},
		{"x\xF4\x90\x80\x80y", u"x\uFFFDy"},
		{"x\xE2\x82", u"x\uFFFD"},
		{"x\xF0\"}", u"x\uFFFD\"}"},
	};
	for (const auto& [Bytes, Text] : Cases)
	{
		EXPECT_EQ(Units(FromUtf8(Bytes)), Units(Text));
	}
}

TEST(Text, ReplacesLoneSurrogates)
{
	const std::pair<FStringView, std::string_view> Cases[] = {
		{u"x\xD83D", "x\uFFFD"},
		{u"\xD83Dx", "\uFFFDx"},
		{u"\xDE00\xD83D", "\uFFFD\uFFFD"},
		{u"\xD83D\xD83D\xDE00\xDE00", "\uFFFD😀\uFFFD"},
	};
	for (const auto& [Text, Bytes] : Cases)
	{
		EXPECT_EQ(ToUtf8(Text), Bytes);
	}
}

TEST(Text, AtoiReadsTheLeadingIntegerAndSaturates)
{
	const std::pair<const TCHAR*, int32> Cases[] = {
		{u"", 0},
		{u"150.9", 150},
		{u" \t-12x3", -12},
		{u"+010", 10},
		{u"+-1", 0},
		{u"- 1", 0},
		{u"x1", 0},
		{u"2147483647", INT32_MAX},
		{u"2147483648", INT32_MAX},
		{u"-2147483648", INT32_MIN},
		{u"-99999999999999999999999999", INT32_MIN},
	};
	for (const auto& [Text, Value] : Cases)
	{
		EXPECT_EQ(FCString::Atoi(Text), Value) << ToUtf8(Text);
	}
}

TEST(Text, ReplaceChangesEveryOccurrenceOnce)
{
	const std::tuple<FString, FStringView, FStringView, ESearchCase::Type, std::string_view> Cases[] = {
		{u"=a==b=", u"=", u"", ESearchCase::IgnoreCase, "ab"},
		{u"Ab aB ab", u"ab", u"x", ESearchCase::IgnoreCase, "x x x"},
		{u"Ab aB ab", u"ab", u"x", ESearchCase::CaseSensitive, "Ab aB x"},
		{u"aaa", u"aa", u"aaa", ESearchCase::IgnoreCase, "aaaa"},
		{u"abc", u"", u"x", ESearchCase::CaseSensitive, "abc"},
		{FString(u"a\0a"sv), u"a", u"b", ESearchCase::IgnoreCase, "b\0b"sv},
	};
	for (const auto& [Text, From, To, SearchCase, Result] : Cases)
	{
		EXPECT_EQ(ToUtf8(Text.Replace(From, To, SearchCase)), Result);
	}
}

TEST(Text, PrintfKnowsTheConversionsForTextsAndIntegers)
{
	const std::pair<FString, std::string> Cases[] = {
		{FString::Printf(TEXT("%s: %d, \\u%04x."), TEXT("é%d"), -5, 31), "é%d: -5, \\u001f."},
		{FString::Printf(TEXT("%i users, %u, %#o, %ld"), 3, -1, 8, -1), "3 users, 4294967295, 010, -1"},
		{FString::Printf(TEXT("100%% of %s, %d%%s"), TEXT("it"), 5), "100% of it, 5%s"},
		{FString::Printf(TEXT("100%% or 50% done, 1%")), "100% or 50% done, 1%"},
		{FString::Printf(TEXT("%3s|%-3s|%.2s|%2c"), TEXT("é"), TEXT("a"), TEXT("abc"), u'€'), "  é|a  |ab| €"},
		{FString::Printf(TEXT("%040d"), 1), std::string(39, '0') + "1"},
	};
	for (const auto& [Text, Expected] : Cases)
	{
		EXPECT_EQ(ToUtf8(Text), Expected);
	}
	EXPECT_DEATH(FString::Printf(TEXT("%n"), 1), "unknown, or does not fit");
}
}
