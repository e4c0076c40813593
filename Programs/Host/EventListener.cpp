/*
 * Sets a listener's signature and callback before binding it to its event.
 */
#include "EventListener.h"

void UEventListener::Listen(UObject& Owner, const UProperty& Event, FCallback InCallback)
{
	Signature = Event.GetSignature();
	Callback = std::move(InCallback);
	Event.ValueIn<FMulticastScriptDelegate>(&Owner).Add(this, Event.Name);
}
