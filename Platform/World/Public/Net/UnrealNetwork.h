#pragma once

#include "Array.h"
#include "Reflection.h"

enum ELifetimeCondition
{
	COND_None
};

/** One entry in the list of a class's replicated properties. */
struct FLifetimeProperty
{
	/** The property's place among those of its class, which is the same in every subclass. */
	int32 RepIndex = 0;
	ELifetimeCondition Condition = COND_None;

	bool operator==(const FLifetimeProperty&) const = default;
};

/** The property must be declared Replicated. */
FLifetimeProperty MakeLifetimeProperty(const UClass& Class, FStringView PropertyName);

#define DOREPLIFETIME(Class, Property) \
	do \
	{ \
		static const FLifetimeProperty Entry = MakeLifetimeProperty(*Class::StaticClass(), TEXT(#Property)); \
		OutLifetimeProps.AddUnique(Entry); \
	} while (false)
