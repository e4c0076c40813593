#include "Kismet/GameplayStatics.h"

FString UGameplayStatics::ParseOption(FStringView Options, FStringView Key)
{
	for (size_t Mark = Options.find(u'?'); Mark != FStringView::npos; Mark = Options.find(u'?', Mark + 1))
	{
		const FStringView Rest = Options.substr(Mark + 1);
		const FStringView Option = Rest.substr(0, Rest.find(u'?'));
		const size_t Equals = Option.find(u'=');
		if (EqualsIgnoringCase(Option.substr(0, Equals), Key))
		{
			return Equals == FStringView::npos ? FString() : FString(Option.substr(Equals + 1));
		}
	}
	return FString();
}
