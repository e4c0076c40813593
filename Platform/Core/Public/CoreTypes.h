#pragma once

#include <cstdint>
#include <utility>

using uint8 = std::uint8_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

/** One UTF-16 code unit. */
using TCHAR = char16_t;
#define TEXT(Literal) u##Literal

template <typename T>
T&& MoveTemp(T& Value)
{
	return std::move(Value);
}

[[noreturn]] void FailCheck(const char* File, int Line, const char* Message);

/** Stops the process on a programming error, in every build. Never used on outside input. */
#define checkf(Condition, Message) ((Condition) ? void() : FailCheck(__FILE__, __LINE__, Message))
