#pragma once

#include "Reflection.h"
#include "Text.h"

#include <cstddef>

/** Writes records as JSON objects and reads them back, one member for each reflected property, in any locale. */
class FJsonObjectConverter
{
public:
	/**
	 * Replaces Out with the record's members in the order of their declaration, one a line. The last five arguments
	 * must be 0, 0, 0, nullptr and true.
	 *
	 * As in the engine, a control character without a short escape is written bare, which is not valid JSON. A caller
	 * whose text may hold one has to escape it afterwards.
	 */
	static bool UStructToJsonObjectString(const UStruct* Type, const void* Record, FString& Out, int64 CheckFlags,
		int64 SkipFlags, int32 Indent, std::nullptr_t ExportCallback, bool bPrettyPrint);

	/**
	 * Fills each property from the last member that has its name in any letter case, converting the value to the
	 * property's type. Fails, and changes nothing, unless Json is exactly one JSON object.
	 */
	static bool JsonObjectStringToUStruct(const FString& Json, const UStruct* Type, void* Record);

	template <typename TRecord>
	static bool JsonObjectStringToUStruct(const FString& Json, TRecord* Record, int64 CheckFlags, int64 SkipFlags)
	{
		checkf(CheckFlags == 0 && SkipFlags == 0, "properties cannot be filtered by their flags");
		return JsonObjectStringToUStruct(Json, TRecord::StaticStruct(), Record);
	}
};
