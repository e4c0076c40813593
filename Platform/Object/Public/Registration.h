#pragma once

// What the code that the header tool writes calls. Nothing is registered by hand.

#include "Events.h"
#include "Object.h"

#include <new>
#include <type_traits>

template <typename T>
inline constexpr FValueOps ValueOpsOf = {
	sizeof(T),
	alignof(T),
	[](void* Value) { new (Value) T(); },
	[](void* To, const void* From) { *static_cast<T*>(To) = *static_cast<const T*>(From); },
	[](void* Value) { static_cast<T*>(Value)->~T(); },
};

template <typename T>
void ClearIfDestroyed(T*& Reference)
{
	if (Reference && Reference->IsPendingKill())
	{
		Reference = nullptr;
	}
}

template <typename T>
UProperty MakeProperty(const TCHAR* Name, uint32 DeclaredFlags, size_t Offset = 0)
{
	UProperty Property{.Name = Name, .PropertyFlags = DeclaredFlags, .Offset = Offset, .Ops = &ValueOpsOf<T>};
	const auto Describe = [&](EPropertyKind Kind, uint32 TypeFlags)
	{
		Property.Kind = Kind;
		Property.PropertyFlags |= TypeFlags;
	};
	constexpr uint32 Hashable = CPF_ZeroConstructor | CPF_HasGetValueTypeHash;

	if constexpr (std::is_same_v<T, int32>)
	{
		Describe(EPropertyKind::Int32, Hashable | CPF_IsPlainOldData | CPF_NoDestructor);
	}
	else if constexpr (std::is_same_v<T, FString>)
	{
		Describe(EPropertyKind::String, Hashable);
	}
	else if constexpr (std::is_same_v<T, TArray<int32>>)
	{
		Describe(EPropertyKind::Int32Array, CPF_ZeroConstructor);
	}
	else if constexpr (std::is_pointer_v<T>)
	{
		Describe(EPropertyKind::Object, Hashable | CPF_IsPlainOldData | CPF_NoDestructor);
		Property.GetReferencedClass = &std::remove_pointer_t<T>::StaticClass;
		Property.ClearDestroyed = [](void* Value) { ClearIfDestroyed(*static_cast<T*>(Value)); };
	}
	else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, T>)
	{
		Describe(EPropertyKind::Event, CPF_ZeroConstructor | CPF_InstancedReference);
		Property.GetSignature = &T::StaticSignature;
	}
	else if constexpr (requires { T::StaticStruct(); })
	{
		Describe(EPropertyKind::Record, 0);
		Property.GetRecord = &T::StaticStruct;
	}
	else
	{
		Describe(EPropertyKind::ObjectArray, CPF_ZeroConstructor);
		Property.GetReferencedClass = &std::remove_pointer_t<std::decay_t<decltype(T()[0])>>::StaticClass;
		Property.ClearDestroyed = [](void* Value)
		{
			for (auto& Reference : *static_cast<T*>(Value))
			{
				ClearIfDestroyed(Reference);
			}
		};
	}
	return Property;
}

template <typename T>
UObject* ConstructInstance(void* Memory)
{
	if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
	{
		return new (Memory) T(FObjectInitializer::Get());
	}
	else
	{
		return new (Memory) T;
	}
}

/** A call in progress. It hands a call entry the parameters one by one. */
struct FFrame
{
	const UFunction& Function;
	void* Parameters;
	size_t Position = 0;

	template <typename T>
	T& Step()
	{
		return Function.Properties.at(Position++).ValueIn<T>(Parameters);
	}

	void Finish() { Position = Function.Properties.size(); }

	template <typename T>
	T& Result() const
	{
		return Function.Properties.back().ValueIn<T>(Parameters);
	}
};

#define P_FINISH Stack.Finish()

// For static initialisation: these only fill the queues that start-up works through.
void QueueRecord(UScriptStruct* (*StaticStruct)(), const TCHAR* Name, const FValueOps& Ops);
void QueueClassRegistration(UClass* (*StaticClass)());
void QueueClassConstruction(UClass* (*StaticClass)());

// Each of these is called once for what it makes.
UPackage& ConstructPackage(const TCHAR* Name, uint64 Guid, std::vector<UFunction> Signatures);
UScriptStruct* RegisterRecord(
	UPackage& Package, const TCHAR* Name, uint32 Flags, uint64 Checksum, std::vector<UProperty> Properties);
UClass* RegisterClass(FClassDeclaration Declaration);
