#pragma once

#include <functional>
#include <string>
#include <string_view>

/** Cuts standard input into lines of any length, without ever waiting for the rest of one. */
class FLineReader
{
public:
	using FLineHandler = std::function<void(size_t Number, std::string_view Line)>;

	explicit FLineReader(FLineHandler InHandler) : Handler(std::move(InHandler)) {}

	/** Reads once and hands over the lines that are now whole, without their line ends. False at the end of input. */
	bool ReadAvailable();

private:
	void EndLine();

	const FLineHandler Handler;
	std::string Line;
	size_t Number = 0;
};
