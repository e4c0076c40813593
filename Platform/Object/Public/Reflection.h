#pragma once

// The descriptions of reflected types. Each is made once and lasts until the process ends.

#include "ObjectFlags.h"
#include "Text.h"

#include <cstddef>
#include <memory>
#include <vector>

class UObject;
struct FFrame;
struct UClass;
struct UFunction;
struct UPackage;
struct UScriptStruct;

/** How to make, copy and end a value whose type is known only at run time. */
struct FValueOps
{
	size_t Size;
	size_t Alignment;
	void (*Construct)(void* Value);
	void (*Copy)(void* To, const void* From);
	void (*Destruct)(void* Value);
};

enum class EPropertyKind : uint8
{
	Int32,
	String,
	Int32Array,
	Object,
	ObjectArray,
	Record,
	Event
};

/** A member of a class or record, or a parameter. Its container is the object, record or parameter block. */
struct UProperty
{
	FString Name;
	EPropertyKind Kind = EPropertyKind::Int32;
	uint32 PropertyFlags = 0;
	size_t Offset = 0;
	const FValueOps* Ops = nullptr;

	// The type behind a reference, a record or an event; asked for late, since types may refer to each other.
	UClass* (*GetReferencedClass)() = nullptr;
	UScriptStruct* (*GetRecord)() = nullptr;
	const UFunction* (*GetSignature)() = nullptr;

	/** Nulls what a reference, or a list of them, holds of destroyed objects. */
	void (*ClearDestroyed)(void* Value) = nullptr;

	void* AddressIn(void* Container) const { return static_cast<std::byte*>(Container) + Offset; }
	const void* AddressIn(const void* Container) const { return static_cast<const std::byte*>(Container) + Offset; }

	template <typename T>
	T& ValueIn(void* Container) const
	{
		return *static_cast<T*>(AddressIn(Container));
	}

	template <typename T>
	const T& ValueIn(const void* Container) const
	{
		return *static_cast<const T*>(AddressIn(Container));
	}
};

/** Anything that has properties: a record, a function or a class. */
struct UStruct
{
	FString Name;
	size_t Size = 0;
	/** In declaration order. A class lists those of its bases first. */
	std::vector<UProperty> Properties;

	const UProperty* FindProperty(FStringView PropertyName) const;
};

/** A record. */
struct UScriptStruct : UStruct
{
	uint32 StructFlags = 0;
	uint64 Checksum = 0;
	const FValueOps* Ops = nullptr;
};

/** The call entry of a native function: takes the arguments from the frame and calls it. */
using FNativeEntry = void (*)(UObject* Context, FFrame& Stack);

/** A function or an event signature. Its properties are its parameters, laid out as the members of a struct are. */
struct UFunction : UStruct
{
	UFunction(const TCHAR* InName, uint32 InFunctionFlags, std::vector<UProperty> Parameters);

	uint32 FunctionFlags;
	FNativeEntry Entry = nullptr;
};

/** Owns the arguments and the result of one call, all of them at their defaults to begin with. */
class FParameterBlock
{
public:
	explicit FParameterBlock(const UFunction& InFunction);
	~FParameterBlock();

	void* Get() const { return Memory.get(); }

private:
	const UFunction& Function;
	const std::unique_ptr<std::byte[]> Memory;
};

struct FNativeFunction
{
	const TCHAR* Name;
	FNativeEntry Entry;
};

/** What generated code tells about a class. */
struct FClassDeclaration
{
	const TCHAR* PackageName = nullptr;
	const TCHAR* Name = nullptr;
	size_t Size = 0;
	uint32 Flags = 0;
	/** Null to take the base's. */
	const TCHAR* ConfigName = nullptr;
	UClass* Super = nullptr;
	UObject* (*Constructor)(void* Memory) = nullptr;
	std::vector<FNativeFunction> NativeFunctions = {};
	UPackage& (*ConstructPackage)() = nullptr;
	std::vector<UFunction> (*MakeFunctions)() = nullptr;
	std::vector<UProperty> (*MakeProperties)() = nullptr;
};

/** A class. It has its full flags, functions and properties once start-up has constructed it. */
struct UClass : UStruct
{
	FClassDeclaration Declaration;
	uint32 ClassFlags = 0;
	FString ClassConfigName;
	/** Its own, by name. */
	std::vector<UFunction> Functions;

	UClass* GetSuperClass() const { return Declaration.Super; }
	bool IsChildOf(const UClass* Base) const;

	/** Looks in the bases too. */
	const UFunction* FindFunctionByName(FStringView FunctionName) const;

	/** The instance that shows what the constructor sets. Null if it has destroyed itself, or no engine runs. */
	UObject* GetDefaultObject() const { return DefaultObject; }

	// Kept by the object system.
	UObject* DefaultObject = nullptr;
	std::vector<UObject*> Instances;
};

/** Owns the reflected types of one module, in the order of their registration. */
struct UPackage
{
	FString Name;
	uint32 PackageFlags = 0;
	uint64 Guid = 0;
	std::vector<UFunction> Signatures;
	std::vector<std::unique_ptr<UScriptStruct>> Records;
	std::vector<std::unique_ptr<UClass>> Classes;

	const UFunction* FindSignature(FStringView SignatureName) const;
	UScriptStruct* FindRecord(FStringView RecordName) const;
	UClass* FindClass(FStringView ClassName) const;
};

/** Null, like the other searches here, when there is none of that name. */
const UPackage* FindPackage(FStringView PackageName);
