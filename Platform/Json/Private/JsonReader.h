#pragma once

#include "Text.h"

#include <functional>

/** As much of a JSON value as a property can take. An array stands for its first element, however deep that lies. */
struct FJsonValue
{
	enum EKind
	{
		Null,
		True,
		False,
		Number,
		String,
		Object,
		EmptyArray
	};

	EKind Kind = Null;
	bool bInArray = false;
	/** The content of a string, or a number as it was written. */
	FString Text;
};

using FJsonMemberVisitor = std::function<void(const FString& Name, FJsonValue&& Value)>;

/**
 * Tells whether Json is exactly one object by RFC 8259, and shows Visit its members in order, up to the first fault.
 * Nesting costs no stack, and neither the size of a number nor a lone surrogate is a fault.
 */
bool ReadJsonObject(FStringView Json, const FJsonMemberVisitor& Visit);
