#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <vector>

/** A fault in a header, worded as a compiler would so that editors jump to it. */
struct FHeaderError : std::runtime_error
{
	FHeaderError(const std::string& Path, int Line, const std::string& Message)
		: std::runtime_error(Path + ":" + std::to_string(Line) + ": error: " + Message)
	{
	}
};

struct FIgnoreCase
{
	bool operator()(const std::string& Left, const std::string& Right) const
	{
		return strcasecmp(Left.c_str(), Right.c_str()) < 0;
	}
};

/** Flags are kept as the names of the constants, which the generated code spells out. */
using FFlagNames = std::vector<std::string>;

inline bool HasFlag(const FFlagNames& Flags, const std::string& Name)
{
	return std::find(Flags.begin(), Flags.end(), Name) != Flags.end();
}

/** A property, a parameter or a result. */
struct FValueDeclaration
{
	int Line = 0;
	std::string Type;
	std::string Name;
	FFlagNames Flags;
};

/** A reflected function, or the signature of an event type. A result is the last parameter. */
struct FFunctionDeclaration
{
	int Line = 0;
	std::string Name;
	FFlagNames Flags;
	std::vector<FValueDeclaration> Parameters;
};

/** A class or a record. */
struct FTypeDeclaration
{
	int Line = 0;
	/** Where GENERATED_BODY stands. */
	int BodyLine = 0;
	std::string Name;
	std::string Base;
	std::string ConfigName;
	FFlagNames Flags;
	bool bDeclaresConstructor = false;
	std::vector<FValueDeclaration> Properties;
	std::vector<FFunctionDeclaration> Functions;
};

/** All that one header declares to reflection, in the order in which it stands there. */
struct FHeader
{
	std::string Path;
	std::vector<FTypeDeclaration> Classes;
	std::vector<FTypeDeclaration> Records;
	std::vector<FFunctionDeclaration> Events;
};
