#pragma once

#include "CoreTypes.h"

enum EPackageFlags : uint32
{
	PKG_CompiledIn = 1 << 0,
};

enum EStructFlags : uint32
{
	STRUCT_BlueprintType = 1 << 0,
};

enum EClassFlags : uint32
{
	CLASS_Native = 1 << 0,
	CLASS_Constructed = 1 << 1,
	CLASS_Abstract = 1 << 2,
	CLASS_Config = 1 << 3,
	CLASS_Transient = 1 << 4,
	CLASS_NotPlaceable = 1 << 5,
	CLASS_EditInlineNew = 1 << 6,
	CLASS_DefaultToInstanced = 1 << 7,
	CLASS_HasInstancedReference = 1 << 8,
	CLASS_RequiredAPI = 1 << 9,
	CLASS_MinimalAPI = 1 << 10,

	/** What a class takes over from its base. */
	CLASS_Inherit = CLASS_Config | CLASS_Transient | CLASS_NotPlaceable | CLASS_EditInlineNew |
		CLASS_DefaultToInstanced | CLASS_HasInstancedReference,
};

enum EFunctionFlags : uint32
{
	FUNC_Native = 1 << 0,
	FUNC_Final = 1 << 1,
	FUNC_Static = 1 << 2,
	FUNC_Public = 1 << 3,
	FUNC_Protected = 1 << 4,
	FUNC_Private = 1 << 5,
	FUNC_BlueprintCallable = 1 << 6,
	FUNC_HasOutParms = 1 << 7,
	FUNC_Delegate = 1 << 8,
	FUNC_MulticastDelegate = 1 << 9,
};

enum EPropertyFlags : uint32
{
	CPF_Edit = 1 << 0,
	CPF_BlueprintVisible = 1 << 1,
	CPF_BlueprintReadOnly = 1 << 2,
	CPF_BlueprintAssignable = 1 << 3,
	CPF_Net = 1 << 4,
	CPF_Parm = 1 << 5,
	CPF_OutParm = 1 << 6,
	CPF_ReturnParm = 1 << 7,
	CPF_NativeAccessSpecifierPublic = 1 << 8,
	CPF_NativeAccessSpecifierProtected = 1 << 9,
	CPF_NativeAccessSpecifierPrivate = 1 << 10,

	// These follow from the type.
	CPF_ZeroConstructor = 1 << 11,
	CPF_IsPlainOldData = 1 << 12,
	CPF_NoDestructor = 1 << 13,
	CPF_HasGetValueTypeHash = 1 << 14,
	CPF_InstancedReference = 1 << 15,
};
