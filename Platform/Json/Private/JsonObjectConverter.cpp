#include "JsonObjectConverter.h"

#include "Handles.h"
#include "JsonReader.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{
/** On the wire a name begins in lower case and spells "ID" as "Id". */
void WriteName(std::u16string& Json, FStringView Name)
{
	const size_t Start = Json.size();
	Json += Name;
	Json[Start] = FChar::ToLower(Json[Start]);
	for (size_t Found = Json.find(u"ID", Start); Found != Json.npos; Found = Json.find(u"ID", Found))
	{
		Json[Found + 1] = u'd';
	}
}

/** The letter that stands for Char after a backslash, or 0 where it is written as it is. */
TCHAR EscapeLetter(TCHAR Char)
{
	if (Char >= u' ')
	{
		return Char == u'"' || Char == u'\\' ? Char : 0;
	}
	const size_t Index = FStringView(u"\b\f\n\r\t").find(Char);
	return Index == FStringView::npos ? 0 : u"bfnrt"[Index];
}

void WriteText(std::u16string& Json, FStringView Text)
{
	Json += u'"';
	for (const TCHAR Char : Text)
	{
		const TCHAR Letter = EscapeLetter(Char);
		if (Letter)
		{
			Json += u'\\';
		}
		Json += Letter ? Letter : Char;
	}
	Json += u'"';
}

void WriteInteger(std::u16string& Json, int32 Value)
{
	char Digits[sizeof "-2147483648"];
	Json.append(Digits, std::to_chars(Digits, std::end(Digits), Value).ptr);
}

/** The value of a JSON number, held within the range of T. */
template <typename T>
T ToNumber(const FString& Text)
{
	// Unlike from_chars, strtod tells a number that is too large from one that is too small.
	static const THandle<std::remove_pointer_t<locale_t>, freelocale> Neutral(newlocale(LC_ALL_MASK, "C", nullptr));
	const double Value = strtod_l(ToUtf8(Text).c_str(), nullptr, Neutral.get());
	return static_cast<T>(std::clamp<double>(Value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
}

/** Six decimal places, less trailing zeros, but at least one. */
FString ToDecimalText(double Value)
{
	char Buffer[std::numeric_limits<double>::max_exponent10 + sizeof "-1.000000"];
	std::string_view Digits(Buffer, std::to_chars(Buffer, std::end(Buffer), Value, std::chars_format::fixed, 6).ptr);
	while (Digits.ends_with('0') && !Digits.ends_with(".0"))
	{
		Digits.remove_suffix(1);
	}
	return FromUtf8(Digits);
}

FString ToText(FJsonValue&& Value)
{
	switch (Value.Kind)
	{
	case FJsonValue::String:
		return std::move(Value.Text);
	case FJsonValue::Number:
		return ToDecimalText(ToNumber<double>(Value.Text));
	case FJsonValue::True:
		return TEXT("true");
	case FJsonValue::False:
		return TEXT("false");
	default:
		return {};
	}
}

int32 ToInteger(const FJsonValue& Value)
{
	switch (Value.Kind)
	{
	case FJsonValue::String:
		return FCString::Atoi(*Value.Text);
	case FJsonValue::Number:
		return ToNumber<int32>(Value.Text);
	case FJsonValue::True:
		return 1;
	default:
		return 0;
	}
}

void Store(FJsonValue&& Value, const UProperty& Property, void* Record)
{
	if (Value.Kind == FJsonValue::EmptyArray || (Value.Kind == FJsonValue::Null && !Value.bInArray))
	{
		return;
	}
	if (Property.Kind == EPropertyKind::String)
	{
		Property.ValueIn<FString>(Record) = ToText(std::move(Value));
	}
	else
	{
		Property.ValueIn<int32>(Record) = ToInteger(Value);
	}
}
}

bool FJsonObjectConverter::UStructToJsonObjectString(const UStruct* Type, const void* Record, FString& Out,
	int64 CheckFlags, int64 SkipFlags, int32 Indent, std::nullptr_t, bool bPrettyPrint)
{
	checkf(CheckFlags == 0 && SkipFlags == 0, "properties cannot be filtered by their flags");
	checkf(Indent == 0 && bPrettyPrint, "JSON is only written pretty-printed, from the left margin");

	// Room for a session check, so that the most frequent body is allocated once.
	std::u16string Json;
	Json.reserve(128);
	Json += u'{';
	for (const UProperty& Property : Type->Properties)
	{
		Json += &Property == &Type->Properties.front() ? u"\r\n\t\"" : u",\r\n\t\"";
		WriteName(Json, Property.Name);
		Json += u"\": ";
		if (Property.Kind == EPropertyKind::String)
		{
			WriteText(Json, Property.ValueIn<FString>(Record));
		}
		else
		{
			WriteInteger(Json, Property.ValueIn<int32>(Record));
		}
	}
	Json += u"\r\n}";
	Out = FString(std::move(Json));
	return true;
}

bool FJsonObjectConverter::JsonObjectStringToUStruct(const FString& Json, const UStruct* Type, void* Record)
{
	// Values wait here until the whole text has proved sound. An absent member stays null.
	const std::vector<UProperty>& Properties = Type->Properties;
	std::vector<FJsonValue> Values(Properties.size());
	const auto Keep = [&](const FString& Name, FJsonValue&& Value)
	{
		const auto Found = std::find_if(Properties.begin(), Properties.end(),
			[&](const UProperty& Property) { return EqualsIgnoringCase(Property.Name, Name); });
		if (Found != Properties.end())
		{
			Values[Found - Properties.begin()] = std::move(Value);
		}
	};
	if (!ReadJsonObject(Json, Keep))
	{
		return false;
	}

	for (size_t Index = 0; Index < Properties.size(); ++Index)
	{
		Store(std::move(Values[Index]), Properties[Index], Record);
	}
	return true;
}
