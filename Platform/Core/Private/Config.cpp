#include "Config.h"

#include "Handles.h"

#include <charconv>
#include <cstdio>
#include <optional>

// Bytes pass through the library as they are; FromUtf8 converts them.
#define SI_NO_CONVERSION
// Compiled in, since Debian's shared build of it would load a Unicode library into every program.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace
{
FConfigCacheIni Config;

/** The library's own loader seeks, so it takes no pipe and mistakes a directory for a huge file. */
std::optional<std::string> ReadFile(const std::string& Path)
{
	const THandle<std::FILE, std::fclose> File(std::fopen(Path.c_str(), "rb"));
	if (!File)
	{
		return std::nullopt;
	}

	std::string Bytes;
	char Block[4096];
	while (const size_t Count = std::fread(Block, 1, sizeof Block, File.get()))
	{
		Bytes.append(Block, Count);
	}
	return std::ferror(File.get()) ? std::nullopt : std::optional(Bytes);
}
}

FConfigCacheIni* const GConfig = &Config;
const FString GEngineIni = TEXT("Engine");
const FString GGameIni = TEXT("Game");

bool FConfigCacheIni::LoadFile(const std::string& Path)
{
	CSimpleIniA Ini;
	Ini.SetUnicode();
	Ini.SetQuotes();
	const std::optional<std::string> Bytes = ReadFile(Path);
	if (!Bytes || Ini.LoadData(*Bytes) < 0)
	{
		return false;
	}

	Settings.clear();
	CSimpleIniA::TNamesDepend Sections;
	Ini.GetAllSections(Sections);
	for (const auto& Section : Sections)
	{
		for (const auto& [Key, Value] : *Ini.GetSection(Section.pItem))
		{
			Settings.push_back({FromUtf8(Section.pItem), FromUtf8(Key.pItem), FromUtf8(Value)});
		}
	}
	return true;
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString&) const
{
	for (const FSetting& Setting : Settings)
	{
		if (EqualsIgnoringCase(Setting.Key, Key) && EqualsIgnoringCase(Setting.Section, Section))
		{
			Value = Setting.Value;
			return true;
		}
	}
	return false;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Category) const
{
	FString Text;
	GetString(Section, Key, Text, Category);
	const std::string Digits = ToUtf8(Text);
	return std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value).ec == std::errc();
}
