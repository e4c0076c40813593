#include "Checker.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace
{
enum class EKind
{
	/** A number or a text. */
	Simple,
	IntArray,
	/** One reference to an object, or a list of them. */
	Reference,
	Record,
	Event
};

class FChecker
{
public:
	void Learn(const FHeader& Header)
	{
		for (const FTypeDeclaration& Class : Header.Classes)
		{
			Kinds[Class.Name + "*"] = Kinds["TArray<" + Class.Name + "*>"] = EKind::Reference;
		}
		for (const FTypeDeclaration& Record : Header.Records)
		{
			Kinds[Record.Name] = EKind::Record;
		}
		for (const FFunctionDeclaration& Event : Header.Events)
		{
			Kinds[Event.Name] = EKind::Event;
		}
	}

	void Check(const FHeader& Header)
	{
		Path = Header.Path;
		for (const FTypeDeclaration& Class : Header.Classes)
		{
			CheckClass(Class);
		}
		for (const FTypeDeclaration& Record : Header.Records)
		{
			for (const FValueDeclaration& Member : Record.Properties)
			{
				Require(Member, {EKind::Simple}, "a member of a record, which is an FString or an int32");
			}
		}
		for (const FFunctionDeclaration& Event : Header.Events)
		{
			for (const FValueDeclaration& Parameter : Event.Parameters)
			{
				Require(Parameter, {EKind::Simple}, "a parameter of an event, which is an FString or an int32");
			}
		}
	}

private:
	void CheckClass(const FTypeDeclaration& Class) const
	{
		if (!Kinds.contains(Class.Base + "*"))
		{
			throw FHeaderError(Path, Class.Line, "unknown base class '" + Class.Base + "'");
		}
		for (const FValueDeclaration& Property : Class.Properties)
		{
			Require(
				Property, {EKind::Simple, EKind::IntArray, EKind::Reference, EKind::Event}, "a property of a class");
			if (HasFlag(Property.Flags, "CPF_Net"))
			{
				Require(Property, {EKind::Simple, EKind::IntArray}, "Replicated");
			}
			if (HasFlag(Property.Flags, "CPF_BlueprintAssignable"))
			{
				Require(Property, {EKind::Event}, "BlueprintAssignable");
			}
		}
		for (const FFunctionDeclaration& Function : Class.Functions)
		{
			for (const FValueDeclaration& Parameter : Function.Parameters)
			{
				Require(Parameter, {EKind::Simple, EKind::IntArray, EKind::Reference, EKind::Record}, "a parameter");
			}
		}
	}

	void Require(const FValueDeclaration& Value, std::initializer_list<EKind> Allowed, const std::string& Use) const
	{
		const auto Found = Kinds.find(Value.Type);
		if (Found == Kinds.end())
		{
			throw FHeaderError(Path, Value.Line, "unknown type '" + Value.Type + "' of '" + Value.Name + "'");
		}
		if (std::find(Allowed.begin(), Allowed.end(), Found->second) == Allowed.end())
		{
			throw FHeaderError(Path, Value.Line, "'" + Value.Name + "' of type '" + Value.Type + "' cannot be " + Use);
		}
	}

	std::string Path;
	std::map<std::string, EKind> Kinds = {
		{"int32", EKind::Simple},
		{"FString", EKind::Simple},
		{"TArray<int32>", EKind::IntArray},
		{"UObject*", EKind::Reference},
		{"TArray<UObject*>", EKind::Reference},
	};
};
}

void CheckTypes(const std::vector<FHeader>& Headers, const std::vector<FHeader>& UsedHeaders)
{
	FChecker Checker;
	for (const auto* Group : {&UsedHeaders, &Headers})
	{
		for (const FHeader& Header : *Group)
		{
			Checker.Learn(Header);
		}
	}
	for (const FHeader& Header : Headers)
	{
		Checker.Check(Header);
	}
}
