#include "Reflection.h"

#include "ObjectSystem.h"

UFunction::UFunction(const TCHAR* InName, uint32 InFunctionFlags, std::vector<UProperty> Parameters)
	: UStruct{InName, 0, std::move(Parameters)}, FunctionFlags(InFunctionFlags)
{
	for (UProperty& Parameter : Properties)
	{
		const size_t Alignment = Parameter.Ops->Alignment;
		Parameter.Offset = (Size + Alignment - 1) / Alignment * Alignment;
		Size = Parameter.Offset + Parameter.Ops->Size;
	}
}

FParameterBlock::FParameterBlock(const UFunction& InFunction)
	: Function(InFunction), Memory(std::make_unique<std::byte[]>(Function.Size))
{
	for (const UProperty& Parameter : Function.Properties)
	{
		Parameter.Ops->Construct(Parameter.AddressIn(Get()));
	}
}

FParameterBlock::~FParameterBlock()
{
	for (const UProperty& Parameter : Function.Properties)
	{
		Parameter.Ops->Destruct(Parameter.AddressIn(Get()));
	}
}

const UProperty* UStruct::FindProperty(FStringView PropertyName) const
{
	return FindByName(Properties, PropertyName);
}

bool UClass::IsChildOf(const UClass* Base) const
{
	return this == Base || (GetSuperClass() && GetSuperClass()->IsChildOf(Base));
}

const UFunction* UClass::FindFunctionByName(FStringView FunctionName) const
{
	const UFunction* Own = FindByName(Functions, FunctionName);
	return Own || !GetSuperClass() ? Own : GetSuperClass()->FindFunctionByName(FunctionName);
}

const UFunction* UPackage::FindSignature(FStringView SignatureName) const
{
	return FindByName(Signatures, SignatureName);
}

UScriptStruct* UPackage::FindRecord(FStringView RecordName) const
{
	return FindByName(Records, RecordName);
}

UClass* UPackage::FindClass(FStringView ClassName) const
{
	return FindByName(Classes, ClassName);
}
