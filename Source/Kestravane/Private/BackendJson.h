#pragma once

#include "JsonObjectConverter.h"

/** Escapes the control characters that the converter leaves raw inside texts, where JSON forbids them. */
FString EscapeControlCharacters(const FString& Json);

bool IsBlank(const FString& Text);

/** The body of the request that sends a record. */
template <typename TRecord>
FString ToJsonBody(const TRecord& Record)
{
	FString Json;
	FJsonObjectConverter::UStructToJsonObjectString(TRecord::StaticStruct(), &Record, Json, 0, 0, 0, nullptr, true);
	return EscapeControlCharacters(Json);
}

/** Reads an answer into a record. False if the body is neither blank nor one JSON object. */
template <typename TRecord>
bool FromJsonBody(const FString& Body, TRecord& OutRecord)
{
	return IsBlank(Body) || FJsonObjectConverter::JsonObjectStringToUStruct(Body, &OutRecord, 0, 0);
}
