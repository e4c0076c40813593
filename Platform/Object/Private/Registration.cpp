#include "Registration.h"

#include "ObjectSystem.h"

#include <unordered_map>
#include <utility>

namespace
{
struct FRegistry
{
	std::vector<UScriptStruct* (*)()> PendingRecords;
	std::vector<UClass* (*)()> PendingClassRegistrations;
	std::vector<UClass* (*)()> PendingClassConstructions;
	std::unordered_map<FString, const FValueOps*> RecordOps;

	std::vector<std::unique_ptr<UPackage>> Packages;
	std::vector<UClass*> ConstructedClasses;
};

/** Made on first use, which is during the static initialisation of other sources. */
FRegistry& Registry()
{
	static FRegistry Instance;
	return Instance;
}

UPackage& FindOrAddPackage(const TCHAR* Name)
{
	if (UPackage* Found = FindByName(Registry().Packages, Name))
	{
		return *Found;
	}
	UPackage& Package = *Registry().Packages.emplace_back(std::make_unique<UPackage>());
	Package.Name = Name;
	return Package;
}

/** Declared or inherited. Needs no construction, so classes that refer to each other can ask. */
uint32 GetSpecifiedFlags(const UClass& Class)
{
	const UClass* Super = Class.GetSuperClass();
	return Class.Declaration.Flags | (Super ? GetSpecifiedFlags(*Super) & CLASS_Inherit : 0);
}

void AddProperty(UClass& Class, UProperty Property)
{
	if (Property.GetReferencedClass && (GetSpecifiedFlags(*Property.GetReferencedClass()) & CLASS_DefaultToInstanced))
	{
		Property.PropertyFlags |= CPF_InstancedReference;
	}
	if (Property.PropertyFlags & CPF_InstancedReference)
	{
		Class.ClassFlags |= CLASS_HasInstancedReference;
	}
	Class.Properties.push_back(std::move(Property));
}

void ConstructClass(UClass& Class)
{
	if (Class.ClassFlags & CLASS_Constructed)
	{
		return;
	}
	Class.ClassFlags |= GetSpecifiedFlags(Class) | CLASS_Constructed;

	// Only UObject has no base, and it has no generated code either.
	if (UClass* Super = Class.GetSuperClass())
	{
		const FClassDeclaration& Declaration = Class.Declaration;
		ConstructClass(*Super);
		Declaration.ConstructPackage();
		Class.ClassFlags |= Super->ClassFlags & CLASS_Inherit;

		Class.Functions = Declaration.MakeFunctions();
		for (UFunction& Function : Class.Functions)
		{
			Function.Entry = FindByName(Declaration.NativeFunctions, Function.Name)->Entry;
		}

		Class.Properties = Super->Properties;
		for (UProperty& Property : Declaration.MakeProperties())
		{
			AddProperty(Class, std::move(Property));
		}
	}
	Registry().ConstructedClasses.push_back(&Class);
}
}

void QueueRecord(UScriptStruct* (*StaticStruct)(), const TCHAR* Name, const FValueOps& Ops)
{
	Registry().PendingRecords.push_back(StaticStruct);
	checkf(Registry().RecordOps.emplace(Name, &Ops).second, "two records have one name");
}

void QueueClassRegistration(UClass* (*StaticClass)())
{
	Registry().PendingClassRegistrations.push_back(StaticClass);
}

void QueueClassConstruction(UClass* (*StaticClass)())
{
	Registry().PendingClassConstructions.push_back(StaticClass);
}

void ProcessRegistrations()
{
	ConstructClass(*UObject::StaticClass());
	for (const auto StaticClass : std::exchange(Registry().PendingClassRegistrations, {}))
	{
		StaticClass();
	}
	for (const auto StaticStruct : std::exchange(Registry().PendingRecords, {}))
	{
		StaticStruct();
	}
	for (const auto StaticClass : std::exchange(Registry().PendingClassConstructions, {}))
	{
		ConstructClass(*StaticClass());
	}
}

UPackage& ConstructPackage(const TCHAR* Name, uint64 Guid, std::vector<UFunction> Signatures)
{
	UPackage& Package = FindOrAddPackage(Name);
	Package.PackageFlags |= PKG_CompiledIn;
	Package.Guid = Guid;
	Package.Signatures = std::move(Signatures);
	return Package;
}

UScriptStruct* RegisterRecord(
	UPackage& Package, const TCHAR* Name, uint32 Flags, uint64 Checksum, std::vector<UProperty> Properties)
{
	const FValueOps* Ops = Registry().RecordOps.at(Name);
	UScriptStruct Record{{Name, Ops->Size, std::move(Properties)}, Flags, Checksum, Ops};
	return Package.Records.emplace_back(std::make_unique<UScriptStruct>(std::move(Record))).get();
}

UClass* RegisterClass(FClassDeclaration Declaration)
{
	UClass& Class = *FindOrAddPackage(Declaration.PackageName).Classes.emplace_back(std::make_unique<UClass>());
	Class.Name = Declaration.Name;
	Class.Size = Declaration.Size;
	Class.ClassConfigName = Declaration.ConfigName ? Declaration.ConfigName : Declaration.Super->ClassConfigName;
	Class.Declaration = std::move(Declaration);
	// The other flags come with the construction.
	Class.ClassFlags = CLASS_Native | (GetSpecifiedFlags(Class) & (CLASS_Abstract | CLASS_Config | CLASS_Transient));
	return &Class;
}

const UPackage* FindPackage(FStringView PackageName)
{
	return FindByName(Registry().Packages, PackageName);
}

const std::vector<UClass*>& GetAllClasses()
{
	return Registry().ConstructedClasses;
}
