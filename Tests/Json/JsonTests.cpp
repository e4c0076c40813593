/*
 * Checks how records turn into JSON text and how JSON text turns back into records. Readings go
 * through ExpectReading, which ExpectConversion and ExpectRefusal wrap: it starts from a record
 * with known old values, so a member that was set can be told from one that was left alone. The
 * last fixture repeats a reading and a writing under a locale with a decimal comma.
 */
#include "JsonFixtures.h"

#include "EngineScope.h"
#include "JsonObjectConverter.h"

#include <clocale>
#include <cstdlib>

#include <gmock/gmock.h>

namespace
{
using namespace std::string_literals;

constexpr int32 Largest = INT32_MAX;
constexpr int32 Smallest = INT32_MIN;

/** What a record holds before each reading. */
const std::string OldText = "old";
constexpr int32 OldCount = 77;

class Json : public testing::Test
{
protected:
	template <typename TRecord>
	static std::string Write(const TRecord& Record)
	{
		// Starts out filled, so a converter that appended to the text would fail the comparison.
		FString Body = TEXT("replaced");
		EXPECT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(
			TRecord::StaticStruct(), &Record, Body, 0, 0, 0, nullptr, true));
		return ToUtf8(Body);
	}

	static void ExpectReading(const std::string& Body, const std::string& Text, int32 Count, bool bSucceeds = true)
	{
		SCOPED_TRACE(Body.substr(0, 100));
		FSample Record{FromUtf8(OldText), OldCount};
		EXPECT_EQ(FJsonObjectConverter::JsonObjectStringToUStruct(FromUtf8(Body), &Record, 0, 0), bSucceeds);
		EXPECT_EQ(ToUtf8(Record.text), Text);
		EXPECT_EQ(Record.count, Count);
	}

	// Gives both members the same value, so one case shows it as text and as a number: 12.5 must
	// become the text 12.5 and the count 12.
	static void ExpectConversion(const std::string& Value, const std::string& Text, int32 Count)
	{
		ExpectReading("{\"text\":" + Value + ",\"count\":" + Value + "}", Text, Count);
	}

	static void ExpectRefusal(const std::string& Body) { ExpectReading(Body, OldText, OldCount, false); }

private:
	FEngineScope Engine;
};

TEST_F(Json, WritesEveryMemberOnALineOfItsOwn)
{
	const std::pair<FSample, std::string> Cases[] = {
		{{}, "{\r\n\t\"text\": \"\",\r\n\t\"count\": 0\r\n}"},
		{{u"a b", Largest}, "{\r\n\t\"text\": \"a b\",\r\n\t\"count\": 2147483647\r\n}"},
		{{u"ID", Smallest}, "{\r\n\t\"text\": \"ID\",\r\n\t\"count\": -2147483648\r\n}"},
	};
	for (const auto& [Record, Body] : Cases)
	{
		EXPECT_EQ(Write(Record), Body);
	}
}

TEST_F(Json, StandardisesTheCaseOfNames)
{
	EXPECT_EQ(Write(FOddNames()), "{\r\n\t\"playerId\": 1,\r\n\t\"iD_of_clientVersion\": 3\r\n}");
}

TEST_F(Json, EscapesSevenCharactersAndNoOthers)
{
	// The third row holds control characters that are written raw. The suffix s keeps the zero
	// among them, which would end a plain literal.
	const std::pair<std::string, std::string> Cases[] = {
		{"\"\\\b\f\n\r\t", R"(\"\\\b\f\n\r\t)"},
		{"/é€😀\x7F", "/é€😀\x7F"},
		{"\x01\0\v\x1F"s, "\x01\0\v\x1F"s},
	};
	for (const auto& [Text, Written] : Cases)
	{
		EXPECT_EQ(Write(FSample{FromUtf8(Text), 0}), "{\r\n\t\"text\": \"" + Written + "\",\r\n\t\"count\": 0\r\n}");
	}
}

TEST_F(Json, ConvertsEachValueToTheTypeOfItsMember)
{
	// A number becomes text with one to six decimals, while the count is cut toward zero and
	// clamped: -2.9999999 gives -3.0 but -2. An array stands for its first element, at any depth,
	// so [[["8"],9],10] gives 8. Null and an empty array leave the member alone, but an object, or
	// null as the first element, gives an empty text and 0.
	const std::tuple<std::string, std::string, int32> Cases[] = {
		{R"("150")", "150", 150},
		{R"(" -12.9x")", " -12.9x", -12},
		{R"("x1")", "x1", 0},
		{R"("99999999999")", "99999999999", Largest},
		{R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t", 0},
		{R"("é\u00e9\uD83D\ude00")", "éé😀", 0},
		{R"("1\u00002")", "1\0"s + "2", 1},
		{R"("\ud800")", "\uFFFD", 0},
		{"150", "150.0", 150},
		{"0", "0.0", 0},
		{"12.5", "12.5", 12},
		{"-3", "-3.0", -3},
		{"-2.9999999", "-3.0", -2},
		{"0.1234567", "0.123457", 0},
		{"1.5E+2", "150.0", 150},
		{"1e-999", "0.0", 0},
		{"2147483648", "2147483648.0", Largest},
		{"-100000000000000000000", "-100000000000000000000.0", Smallest},
		{"true", "true", 1},
		{"false", "false", 0},
		{"null", OldText, OldCount},
		{"{}", "", 0},
		{R"({"text":"inner","count":[5]})", "", 0},
		{"[]", OldText, OldCount},
		{R"([4,"5",{"a":6}])", "4.0", 4},
		{"[null,1]", "", 0},
		{R"([{"a":1},2])", "", 0},
		{R"([[["8"],9],10])", "8", 8},
		{"[[],1]", OldText, OldCount},
	};
	for (const auto& [Value, Text, Count] : Cases)
	{
		ExpectConversion(Value, Text, Count);
	}
}

TEST_F(Json, SaturatesNumbersBeyondADouble)
{
	// The standard library writes this number in full with six zeros after the point; the
	// converter is expected to write one.
	const std::string LargestDouble = std::to_string(std::numeric_limits<double>::max());
	const std::string Text = LargestDouble.substr(0, LargestDouble.find('.')) + ".0";
	ExpectConversion("1e999", Text, Largest);
	ExpectConversion("-" + std::string(400, '9'), "-" + Text, Smallest);
}

TEST_F(Json, TakesTheLastMemberOfANameInAnyCase)
{
	// Names are compared in full after their escapes are decoded, and a later member wins even if
	// it brings nothing: in the last row [] and null hide the earlier a and [1].
	const std::tuple<std::string, std::string, int32> Cases[] = {
		{"{}", OldText, OldCount},
		{" \t\r\n{ \"TEXT\" : \"a\" , \"Count\" : [ 1 , { \"b\" : 2 } ] }\n", "a", 1},
		{R"({"\u0074ext":"a"})", "a", OldCount},
		{R"({"tex":1,"texts":1e999,"":2,"text\u0000":3,"other":{"count":4}})", OldText, OldCount},
		{R"({"text":"a","count":1,"Text":"b","COUNT":2})", "b", 2},
		{R"({"text":"a","count":[1],"Text":[],"count":null})", OldText, OldCount},
	};
	for (const auto& [Body, Text, Count] : Cases)
	{
		ExpectReading(Body, Text, Count);
	}
}

TEST_F(Json, RefusesAllButOneObjectAndLeavesTheRecordAlone)
{
	const std::string Sound = R"({"text":"n\u0065w","count":-1.5e1,"more":[true,{"a":null}]})";
	for (size_t Length = 0; Length < Sound.size(); ++Length)
	{
		ExpectRefusal(Sound.substr(0, Length));
	}
	for (const std::string& Body : {"<html></html>"s, "1"s, "null"s, "[" + Sound + "]", Sound + Sound, Sound + "x",
			 Sound + '\0', Sound + '\0' + "x", "\uFEFF" + Sound, "\f" + Sound, "{text:1}"s, R"({"text" 1})"s})
	{
		ExpectRefusal(Body);
	}
	for (const char* Value :
		{"", "1,", "01", "+1", "-", "1.", ".5", "1e", "1e+-1", "0x1", "NaN", "True", "'a'", "\"\n\"", R"("\x")",
			R"("\u12g4")", "[1,]", "[,1]", "[1 2]", "[1}", "{1}", R"({"a":1,})", R"({"a":1,2})", R"({"a":1])"})
	{
		// The sound text comes first, so a reader that stored members as it went would leave "new"
		// behind.
		ExpectRefusal(R"({"text":"new","other":)"s + Value + "}");
	}
}

TEST_F(Json, ReadsDeepNestingWithoutExhaustingTheStack)
{
	constexpr size_t Depth = 100'000;
	std::string Objects;
	for (size_t Level = 0; Level < Depth; ++Level)
	{
		Objects += "{\"a\":";
	}

	ExpectConversion(std::string(Depth, '[') + "5" + std::string(Depth, ']'), "5.0", 5);
	ExpectConversion(Objects + "5" + std::string(Depth, '}'), "", 0);
	ExpectRefusal("{\"text\":" + std::string(Depth, '['));
}

class JsonInACommaLocale : public Json
{
	void SetUp() override
	{
		// The C library consults LOCPATH when setlocale looks for the locale, so it has to be set
		// first.
		setenv("LOCPATH", LOCALE_FOLDER, 1);
		ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE"));
		ASSERT_STREQ(std::localeconv()->decimal_point, ",");
	}

	// Runs even after a failed assertion in SetUp, so later tests in the process get the C locale
	// back.
	void TearDown() override
	{
		std::setlocale(LC_ALL, "C");
		unsetenv("LOCPATH");
	}
};

TEST_F(JsonInACommaLocale, KeepsTheDecimalPointAndGroupsNoDigits)
{
	ExpectConversion("1234.5", "1234.5", 1234);
	EXPECT_THAT(Write(FSample{u"", 1234567}), testing::HasSubstr(": 1234567\r\n"));
}
}
