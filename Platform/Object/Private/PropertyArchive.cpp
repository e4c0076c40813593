#include "PropertyArchive.h"

#include "Array.h"

#include <cstring>
#include <optional>

// An archive is a row of 32-bit words: the class's name, then the name and the value of each property, then a checksum
// of all that. Every name and value is a list: its length, then its elements.

namespace
{
using FWords = std::vector<int32>;

bool IsSaved(const UProperty& Property)
{
	return Property.Kind == EPropertyKind::Int32 || Property.Kind == EPropertyKind::String ||
		Property.Kind == EPropertyKind::Int32Array;
}

FWords ToWords(FStringView Text)
{
	return FWords(Text.begin(), Text.end());
}

FWords GetValue(const UProperty& Property, const UObject& Object)
{
	if (Property.Kind == EPropertyKind::Int32)
	{
		return {Property.ValueIn<int32>(&Object)};
	}
	if (Property.Kind == EPropertyKind::String)
	{
		return ToWords(Property.ValueIn<FString>(&Object));
	}
	const auto& List = Property.ValueIn<TArray<int32>>(&Object);
	return FWords(List.begin(), List.end());
}

void SetValue(const UProperty& Property, UObject& Object, const FWords& Value)
{
	if (Property.Kind == EPropertyKind::Int32)
	{
		Property.ValueIn<int32>(&Object) = Value.front();
	}
	else if (Property.Kind == EPropertyKind::String)
	{
		Property.ValueIn<FString>(&Object) = FString(std::u16string(Value.begin(), Value.end()));
	}
	else
	{
		auto& List = Property.ValueIn<TArray<int32>>(&Object) = {};
		for (const int32 Element : Value)
		{
			List.Add(Element);
		}
	}
}

/** FNV-1a, which no change of a single byte gets past. */
int32 Checksum(std::string_view Bytes)
{
	uint32 Hash = 2166136261;
	for (const char Byte : Bytes)
	{
		Hash = (Hash ^ static_cast<uint8>(Byte)) * 16777619;
	}
	return static_cast<int32>(Hash);
}

void WriteWord(std::string& Archive, int32 Word)
{
	Archive.append(reinterpret_cast<const char*>(&Word), sizeof Word);
}

void WriteList(std::string& Archive, const FWords& List)
{
	WriteWord(Archive, static_cast<int32>(List.size()));
	for (const int32 Word : List)
	{
		WriteWord(Archive, Word);
	}
}

std::optional<int32> ReadWord(std::string_view& Rest)
{
	int32 Word = 0;
	if (Rest.size() < sizeof Word)
	{
		return std::nullopt;
	}
	std::memcpy(&Word, Rest.data(), sizeof Word);
	Rest.remove_prefix(sizeof Word);
	return Word;
}

std::optional<FWords> ReadList(std::string_view& Rest)
{
	const int32 Length = ReadWord(Rest).value_or(-1);
	if (Length < 0 || static_cast<size_t>(Length) > Rest.size() / sizeof(int32))
	{
		return std::nullopt;
	}
	FWords List(Length);
	for (int32& Word : List)
	{
		Word = *ReadWord(Rest);
	}
	return List;
}
}

std::string SaveProperties(const UObject& Object)
{
	std::string Archive;
	WriteList(Archive, ToWords(Object.GetClass()->Name));
	for (const UProperty& Property : Object.GetClass()->Properties)
	{
		if (IsSaved(Property))
		{
			WriteList(Archive, ToWords(Property.Name));
			WriteList(Archive, GetValue(Property, Object));
		}
	}
	WriteWord(Archive, Checksum(Archive));
	return Archive;
}

bool LoadProperties(UObject& Object, std::string_view Archive)
{
	std::string_view Rest = Archive;
	if (ReadList(Rest) != ToWords(Object.GetClass()->Name))
	{
		return false;
	}

	std::vector<std::pair<const UProperty*, FWords>> Values;
	for (const UProperty& Property : Object.GetClass()->Properties)
	{
		if (!IsSaved(Property))
		{
			continue;
		}
		const bool bNameFits = ReadList(Rest) == ToWords(Property.Name);
		std::optional<FWords> Value = ReadList(Rest);
		if (!bNameFits || !Value || (Property.Kind == EPropertyKind::Int32 && Value->size() != 1))
		{
			return false;
		}
		Values.emplace_back(&Property, std::move(*Value));
	}

	const int32 Expected = Checksum(Archive.substr(0, Archive.size() - Rest.size()));
	if (ReadWord(Rest) != Expected || !Rest.empty())
	{
		return false;
	}
	for (const auto& [Property, Value] : Values)
	{
		SetValue(*Property, Object, Value);
	}
	return true;
}
