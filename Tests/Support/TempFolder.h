#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/** Owns a new, private folder and removes it with all it holds. */
class FTempFolder
{
public:
	FTempFolder();
	FTempFolder(const FTempFolder&) = delete;
	FTempFolder& operator=(const FTempFolder&) = delete;
	~FTempFolder();

	const std::filesystem::path& Path() const { return Root; }

	/** Creates or replaces a file in the folder and gives its path. */
	std::string Write(const std::string& Name, std::string_view Content) const;

private:
	std::filesystem::path Root;
};
