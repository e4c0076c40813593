#pragma once

#include "Text.h"

#include <vector>

/**
 * The settings of the process. Sections and keys match in any letter case, and a value may stand in double quotes.
 * One file serves every configuration category, so the category that a reader names makes no difference.
 */
class FConfigCacheIni
{
public:
	/** Replaces all settings with those of the file. Changes nothing if it cannot be read. */
	bool LoadFile(const std::string& Path);

	/** Both leave Value alone when there is no such setting; GetFloat also when it is not a number. */
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Category) const;
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Category) const;

private:
	struct FSetting
	{
		FString Section;
		FString Key;
		FString Value;
	};

	std::vector<FSetting> Settings;
};

extern FConfigCacheIni* const GConfig;
extern const FString GEngineIni;
extern const FString GGameIni;
