#include "Events.h"

#include <set>

namespace
{
/** A copy that lasts until the process ends. There are few names and many handlers, which all share it. */
FStringView Intern(FStringView Name)
{
	static std::set<std::u16string, std::less<>> Names;
	const auto Found = Names.find(Name);
	return Found != Names.end() ? *Found : *Names.emplace(Name).first;
}
}

void FMulticastScriptDelegate::Add(const UObject* Object, FStringView FunctionName)
{
	Handlers.RemoveAll([](const FHandler& Handler) { return !Handler.Object.Get(); });
	Handlers.Add({Object, Intern(FunctionName)});
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parameters)
{
	Handlers.RemoveAll([](const FHandler& Handler) { return !Handler.Object.GetEvenIfPendingKill(); });

	// A handler may bind or destroy while it runs, so walk a copy.
	const TArray<FHandler> Snapshot = Handlers;
	for (const FHandler& Handler : Snapshot)
	{
		UObject* Object = Handler.Object.Get();
		if (const UFunction* Function = Object ? Object->FindFunction(Handler.FunctionName) : nullptr)
		{
			Object->ProcessEvent(Function, Parameters);
		}
	}
}
