// What the process learns from outside: its command line, its settings and its folder for temporary files.

#include "Core.h"
#include "TempFolder.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace
{
TEST(CommandLine, GivesTheTextAfterTheFirstFreeStandingName)
{
	const std::pair<const TCHAR*, std::optional<std::string>> Cases[] = {
		{u"-log -instanceid=i-1 -instanceid=i-2", "=i-1"},
		{u"InstanceID \t i-1,i-2", "i-1"},
		{u"-myinstanceid=1 -2instanceid=2 -my_instanceid=3", "=3"},
		{u"-instanceid=\"a b\"", "=\"a"},
		{u"-instanceid\"a, b\" c", "a, b"},
		{u"\"instanceid=a b\" c", "=a b"},
		{u"\"-instanceid=a b\" c", "=a b"},
		{u"-instanceid\"a b", "a b"},
		{u"-instanceid", ""},
		{u"-myinstanceid=1 -instance", std::nullopt},
		{u"", std::nullopt},
	};
	for (const auto& [Line, Expected] : Cases)
	{
		SCOPED_TRACE(ToUtf8(Line));
		FString Value = TEXT("untouched");
		EXPECT_EQ(FParse::Value(Line, TEXT("instanceid"), Value, true), Expected.has_value());
		EXPECT_EQ(ToUtf8(Value), Expected.value_or("untouched"));
	}
}

class Settings : public testing::Test
{
protected:
	bool Load(std::string_view Content) { return Config.LoadFile(Folder.Write("Game.ini", Content)); }

	std::string Url() const
	{
		FString Value = TEXT("untouched");
		const bool bFound = Config.GetString(TEXT("Game.Backend"), TEXT("Url"), Value, GGameIni);
		EXPECT_EQ(bFound, Value != TEXT("untouched"));
		return ToUtf8(Value);
	}

	FTempFolder Folder;
	FConfigCacheIni Config;
};

TEST_F(Settings, AreReadAsEditorsWriteThem)
{
	const std::pair<std::string_view, std::string_view> Cases[] = {
		{"[Game.Backend]\nUrl=https://host/é?a=b;c#d", "https://host/é?a=b;c#d"},
		{"\uFEFF[Game.Backend]\r\nUrl=a\r\n", "a"},
		{"[GAME.backend]\n  url = \" a b \" \n", " a b "},
		{"[Game.Backend]\nUrl=a\n[Empty]\n[Game.Backend]\nUrl=b\n", "b"},
		{"[Game.Backend]\nUrl=\n", ""},
		{"Url=a\n[Game.Backend]\n;Url=b\n[Other]\nUrl=c\n", "untouched"},
		{"", "untouched"},
	};
	for (const auto& [Content, Expected] : Cases)
	{
		ASSERT_TRUE(Load(Content)) << Content;
		EXPECT_EQ(Url(), Expected) << Content;
	}
}

TEST_F(Settings, StayWhenAFileCannotBeRead)
{
	ASSERT_TRUE(Load("[Game.Backend]\nUrl=a"));
	EXPECT_FALSE(Config.LoadFile(Folder.Path() / "Absent.ini"));
	EXPECT_FALSE(Config.LoadFile(Folder.Path()));
	EXPECT_EQ(Url(), "a");
}

TEST_F(Settings, GiveANumberOnlyWhereThereIsOne)
{
	ASSERT_TRUE(Load("[HTTP]\nNumber=2.5\nWord=soon\nBlank="));
	for (const auto& [Key, Expected] : {std::pair{u"Number", 2.5f}, {u"Word", -1}, {u"Blank", -1}, {u"Absent", -1}})
	{
		float Value = -1;
		EXPECT_EQ(Config.GetFloat(TEXT("HTTP"), Key, Value, GEngineIni), Expected != -1) << ToUtf8(Key);
		EXPECT_EQ(Value, Expected) << ToUtf8(Key);
	}
}

TEST(UserTempDir, FollowsTheEnvironmentAndEndsInOneSlash)
{
	const std::string Original = ToUtf8(FPlatformProcess::UserTempDir());
	for (const auto& [Chosen, Expected] : {std::pair{"/var/é", "/var/é/"}, {"/var/", "/var/"}, {"", "/tmp/"}})
	{
		setenv("TMPDIR", Chosen, 1);
		EXPECT_EQ(ToUtf8(FPlatformProcess::UserTempDir()), Expected);
	}
	unsetenv("TMPDIR");
	EXPECT_EQ(ToUtf8(FPlatformProcess::UserTempDir()), "/tmp/");
	setenv("TMPDIR", Original.c_str(), 1);
}
}
