#include "Checker.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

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

/** The reflected names of one scope, each with what declares it. Case tells none apart, as in JSON's members. */
using FNames = std::map<std::string, std::string, FIgnoreCase>;

void ForEachMember(const FTypeDeclaration& Type, const auto& Visit)
{
	std::ranges::for_each(Type.Properties, Visit);
	std::ranges::for_each(Type.Functions, Visit);
}

class FChecker
{
public:
	void Learn(const FHeader& Header)
	{
		Path = Header.Path;
		for (const FTypeDeclaration& Class : Header.Classes)
		{
			Claim(TypeNames, Class.Name.substr(1), Class.Name, Class.Line);
			Classes[Class.Name] = &Class;
			Kinds[Class.Name + "*"] = Kinds["TArray<" + Class.Name + "*>"] = EKind::Reference;
		}
		for (const FTypeDeclaration& Record : Header.Records)
		{
			Claim(TypeNames, Record.Name.substr(1), Record.Name, Record.Line);
			Kinds[Record.Name] = EKind::Record;
		}
		for (const FFunctionDeclaration& Event : Header.Events)
		{
			Claim(EventNames, Event.Name.substr(1), Event.Name, Event.Line);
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
			CheckMemberNames(Record);
			for (const FValueDeclaration& Member : Record.Properties)
			{
				Require(Member, {EKind::Simple}, "a member of a record, which is an FString or an int32");
			}
		}
		for (const FFunctionDeclaration& Event : Header.Events)
		{
			CheckParameterNames(Event);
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
		CheckMemberNames(Class);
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
			CheckParameterNames(Function);
			for (const FValueDeclaration& Parameter : Function.Parameters)
			{
				Require(Parameter, {EKind::Simple, EKind::IntArray, EKind::Reference, EKind::Record}, "a parameter");
			}
		}
	}

	void CheckMemberNames(const FTypeDeclaration& Type) const
	{
		FNames Names;
		// Bases that run in a circle are left for the compiler to refuse.
		std::set<std::string> Seen{Type.Name};
		for (std::string Base = Type.Base; Classes.contains(Base) && Seen.insert(Base).second;
			 Base = Classes.at(Base)->Base)
		{
			ForEachMember(
				*Classes.at(Base), [&](const auto& Member) { Names[Member.Name] = Base + "::" + Member.Name; });
		}
		ForEachMember(
			Type, [&](const auto& Member) { Claim(Names, Member.Name, Type.Name + "::" + Member.Name, Member.Line); });
	}

	void CheckParameterNames(const FFunctionDeclaration& Function) const
	{
		FNames Names;
		for (const FValueDeclaration& Parameter : Function.Parameters)
		{
			Claim(Names, Parameter.Name, "a parameter of " + Function.Name, Parameter.Line);
		}
	}

	void Claim(FNames& Names, const std::string& Name, const std::string& Claimant, int Line) const
	{
		if (const auto [Entry, bFree] = Names.emplace(Name, Claimant); !bFree)
		{
			throw FHeaderError(Path, Line, "the reflected name '" + Name + "' is already taken by " + Entry->second);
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
	/** A type is known to content by its declared name less the first letter. */
	FNames TypeNames = {{"Object", "UObject"}};
	FNames EventNames;
	std::map<std::string, const FTypeDeclaration*> Classes;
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
