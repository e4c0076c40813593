#include "Events.h"

void FMulticastScriptDelegate::Add(const UObject* Object, FStringView FunctionName)
{
	Handlers.RemoveAll([](const FHandler& Handler) { return !Handler.Object.Get(); });
	Handlers.Add({Object, FString(FunctionName)});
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
