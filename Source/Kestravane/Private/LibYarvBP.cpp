#include "Kestravane.h"
#include "LibYarvBP.h"

FString ULibYarvBP::GetLocalAppDataPath()
{
	return FString(FPlatformProcess::UserTempDir());
}
