/*
 * Gives the folder for temporary files with a slash at its end, in a static string that each call
 * rewrites.
 */
#include "PlatformProcess.h"

#include "Text.h"

#include <cstdlib>

const TCHAR* FPlatformProcess::UserTempDir()
{
	static FString Directory;
	const char* Chosen = std::getenv("TMPDIR");
	Directory = FromUtf8(Chosen && *Chosen ? Chosen : "/tmp");
	if (!FStringView(Directory).ends_with(u'/'))
	{
		Directory += u'/';
	}
	return *Directory;
}
