#include "Object.h"

#include "ObjectSystem.h"
#include "Registration.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
struct FSlot
{
	UObject* Object = nullptr;
	uint64 Serial = 0;
};

std::vector<FSlot> Slots;
std::vector<uint32> FreeSlots;
uint64 LastSerial = 0;
std::vector<UObject*> Garbage;
const FObjectInitializer* CurrentInitializer = nullptr;

uint32 ClaimSlot(UObject* Object)
{
	if (FreeSlots.empty())
	{
		FreeSlots.push_back(static_cast<uint32>(Slots.size()));
		Slots.emplace_back();
	}
	const uint32 Slot = FreeSlots.back();
	FreeSlots.pop_back();
	Slots[Slot] = {Object, ++LastSerial};
	return Slot;
}

UObject* Construct(UClass* Class)
{
	checkf(Class->ClassFlags & CLASS_Constructed, "an object was made before start-up");
	void* Memory = std::memset(::operator new(Class->Size), 0, Class->Size);

	// A constructor may make further objects.
	const FObjectInitializer Initializer{Class};
	const FObjectInitializer* Outer = std::exchange(CurrentInitializer, &Initializer);
	UObject* Object = Class->Declaration.Constructor(Memory);
	CurrentInitializer = Outer;
	return Object;
}

/** Visits only properties whose type can refer to one of the objects, so the rest of the world costs nothing. */
void ClearReferencesTo(const std::vector<UObject*>& Destroyed)
{
	TArray<const UClass*> DestroyedClasses;
	for (const UObject* Object : Destroyed)
	{
		DestroyedClasses.AddUnique(Object->GetClass());
	}

	for (const UClass* Holders : GetAllClasses())
	{
		for (const UProperty& Property : Holders->Properties)
		{
			const auto Fits = [&](const UClass* Class) { return Class->IsChildOf(Property.GetReferencedClass()); };
			if (Property.GetReferencedClass && std::any_of(DestroyedClasses.begin(), DestroyedClasses.end(), Fits))
			{
				for (UObject* Holder : Holders->Instances)
				{
					Property.ClearDestroyed(Property.AddressIn(Holder));
				}
			}
		}
	}
}
}

const FObjectInitializer& FObjectInitializer::Get()
{
	checkf(CurrentInitializer, "objects are made with NewObject");
	return *CurrentInitializer;
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
	: Class(ObjectInitializer.Class), Slot(ClaimSlot(this)), IndexInClass(static_cast<uint32>(Class->Instances.size()))
{
	Class->Instances.push_back(this);
}

UObject::~UObject()
{
	if (Class->DefaultObject == this)
	{
		Class->DefaultObject = nullptr;
	}

	UObject* Last = Class->Instances.back();
	Last->IndexInClass = IndexInClass;
	Class->Instances[IndexInClass] = Last;
	Class->Instances.pop_back();

	Slots[Slot] = {};
	FreeSlots.push_back(Slot);
}

UClass* UObject::StaticClass()
{
	static UClass* const Registered = RegisterClass({
		.PackageName = TEXT("/Script/CoreUObject"),
		.Name = TEXT("Object"),
		.Size = sizeof(UObject),
		.Flags = CLASS_Abstract | CLASS_RequiredAPI,
		.ConfigName = TEXT("Engine"),
		.Constructor = &ConstructInstance<UObject>,
	});
	return Registered;
}

void UObject::MarkPendingKill()
{
	if (!std::exchange(bPendingKill, true))
	{
		Garbage.push_back(this);
	}
}

const UFunction* UObject::FindFunction(FStringView Name) const
{
	return Class->FindFunctionByName(Name);
}

void UObject::ProcessEvent(const UFunction* Function, void* Parameters)
{
	FFrame Stack{*Function, Parameters};
	Function->Entry(this, Stack);
}

UObject* NewObject(UClass* Class)
{
	return Class->ClassFlags & CLASS_Abstract ? nullptr : Construct(Class);
}

void CollectGarbage()
{
	// A destructor may destroy further objects.
	while (!Garbage.empty())
	{
		const std::vector<UObject*> Destroyed = std::exchange(Garbage, {});
		ClearReferencesTo(Destroyed);
		for (const UObject* Object : Destroyed)
		{
			delete Object;
		}
	}
}

void CreateDefaultObjects()
{
	for (UClass* Class : GetAllClasses())
	{
		Class->DefaultObject = Construct(Class);
	}
}

void DestroyAllObjects()
{
	for (UClass* Class : GetAllClasses())
	{
		for (UObject* Object : Class->Instances)
		{
			Object->MarkPendingKill();
		}
	}
	CollectGarbage();
}

FWeakObjectPtr::FWeakObjectPtr(const UObject* Object)
{
	if (Object)
	{
		Slot = Object->Slot;
		Serial = Slots[Slot].Serial;
	}
}

UObject* FWeakObjectPtr::Get() const
{
	UObject* Object = GetEvenIfPendingKill();
	return Object && !Object->IsPendingKill() ? Object : nullptr;
}

UObject* FWeakObjectPtr::GetEvenIfPendingKill() const
{
	return Serial != 0 && Slots[Slot].Serial == Serial ? Slots[Slot].Object : nullptr;
}
