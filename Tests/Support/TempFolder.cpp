/*
 * Creates a uniquely named folder under the system's temporary directory and deletes the whole
 * tree on destruction.
 */
#include "TempFolder.h"

#include "CoreTypes.h"

#include <cstdlib>
#include <fstream>

FTempFolder::FTempFolder()
{
	std::string Pattern = std::filesystem::temp_directory_path() / "Kestravane-XXXXXX";
	checkf(mkdtemp(Pattern.data()), "cannot create a temporary folder");
	Root = Pattern;
}

FTempFolder::~FTempFolder()
{
	// With an error code, a failed removal doesn't throw out of the destructor.
	std::error_code Ignored;
	std::filesystem::remove_all(Root, Ignored);
}

std::string FTempFolder::Write(const std::string& Name, std::string_view Content) const
{
	const std::filesystem::path FilePath = Root / Name;
	std::ofstream File(FilePath, std::ios::binary);
	File << Content << std::flush;
	checkf(File.good(), "cannot write a temporary file");
	return FilePath;
}
