#include "Engine/NetDriver.h"

#include "Net/UnrealNetwork.h"

namespace
{
const TArray<FLifetimeProperty>& GetReplicationList(const APlayerController& Controller)
{
	static std::unordered_map<const UClass*, TArray<FLifetimeProperty>> Lists;
	const auto [Entry, bNew] = Lists.try_emplace(Controller.GetClass());
	if (bNew)
	{
		Controller.GetLifetimeReplicatedProps(Entry->second);
	}
	return Entry->second;
}

void Replicate(const APlayerController& Controller)
{
	for (const FLifetimeProperty& Entry : GetReplicationList(Controller))
	{
		const UProperty& Property = Controller.GetClass()->Properties[Entry.RepIndex];
		Property.Ops->Copy(Property.AddressIn(Controller.GetClientCopy()), Property.AddressIn(&Controller));
	}
}
}

FLifetimeProperty MakeLifetimeProperty(const UClass& Class, FStringView PropertyName)
{
	const UProperty* Property = Class.FindProperty(PropertyName);
	checkf(Property && (Property->PropertyFlags & CPF_Net), "DOREPLIFETIME names a property that is not Replicated");
	return {static_cast<int32>(Property - Class.Properties.data()), COND_None};
}

void FNetDriver::AddPlayer(APlayerController& Controller)
{
	APlayerController* Copy = NewObject<APlayerController>(Controller.GetClass());
	Copy->Role = ROLE_AutonomousProxy;
	Controller.ClientCopy = Copy;
	Replicate(Controller);

	Controller.JoinName = Controller.PlayerName;
	Players.emplace(Controller.JoinName, &Controller);
	Turns.emplace_back(&Controller);
}

void FNetDriver::RemovePlayer(APlayerController& Controller)
{
	Controller.GetClientCopy()->Destroy(/*bNetForce=*/true);
	Players.erase(Controller.JoinName);
}

APlayerController* FNetDriver::FindPlayer(const FString& Name) const
{
	const auto Found = Players.find(Name);
	return Found == Players.end() ? nullptr : Found->second;
}

void FNetDriver::Tick()
{
	for (size_t Remaining = std::min(TurnsPerFrame, Players.size()); Remaining > 0; Turns.pop_front())
	{
		if (APlayerController* Controller = Turns.front().Get())
		{
			Replicate(*Controller);
			Turns.emplace_back(Controller);
			--Remaining;
		}
	}

	for (const TWeakObjectPtr<APlayerController>& Handle : Forced)
	{
		if (const APlayerController* Controller = Handle.Get())
		{
			Replicate(*Controller);
		}
	}
	Forced.clear();
}
