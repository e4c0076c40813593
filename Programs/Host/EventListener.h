#pragma once

#include <functional>

#include "EventListener.generated.h"

/** A handler as content makes one: it takes on the signature of the one event that it is bound to. */
UCLASS()
class UEventListener : public UObject
{
	GENERATED_BODY()

public:
	using FCallback = std::function<void(const UFunction& Signature, const void* Parameters)>;

	void Listen(UObject& Owner, const UProperty& Event, FCallback InCallback);

	const UFunction* FindFunction(FStringView) const override { return Signature; }
	void ProcessEvent(const UFunction* Function, void* Parameters) override { Callback(*Function, Parameters); }

private:
	const UFunction* Signature = nullptr;
	FCallback Callback;
};
