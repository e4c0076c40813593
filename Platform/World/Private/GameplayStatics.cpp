#include "Kismet/GameplayStatics.h"

FString UGameplayStatics::ParseOption(const FString& Options, const FString& Key)
{
	const FStringView Text = Options;
	for (size_t Mark = Text.find(u'?'); Mark != FStringView::npos; Mark = Text.find(u'?', Mark + 1))
	{
		const FStringView Rest = Text.substr(Mark + 1);
		const FStringView Option = Rest.substr(0, Rest.find(u'?'));
		const size_t Equals = Option.find(u'=');
		if (EqualsIgnoringCase(Option.substr(0, Equals), Key))
		{
			return Equals == FStringView::npos ? FString() : FString(Option.substr(Equals + 1));
		}
	}
	return FString();
}
