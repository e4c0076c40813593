#include "Generator.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>

namespace
{
constexpr const char* Notice = "// Written by the header tool. Edit the declarations, not this file.\n";

std::string Text(const std::string& Name)
{
	return "TEXT(\"" + Name + "\")";
}

/** A type is known to content by its declared name less the first letter. */
std::string ReflectionName(const std::string& DeclaredName)
{
	return Text(DeclaredName.substr(1));
}

std::string SignatureName(const std::string& EventType)
{
	return ReflectionName(EventType + "__DelegateSignature");
}

std::string Flags(const FFlagNames& Names)
{
	std::string Result;
	for (const std::string& Name : Names)
	{
		Result += (Result.empty() ? "" : " | ") + Name;
	}
	return Result.empty() ? "0" : Result;
}

/** A number that changes with the declarations from which Code was generated. */
std::string Checksum(const std::string& Code)
{
	return std::to_string(std::hash<std::string>()(Code)) + "u";
}

template <typename T>
std::vector<T> SortedByName(std::vector<T> Declarations, size_t PrefixLength)
{
	std::sort(Declarations.begin(), Declarations.end(),
		[=](const T& Left, const T& Right)
		{ return Left.Name.substr(PrefixLength) < Right.Name.substr(PrefixLength); });
	return Declarations;
}

std::string Properties(const FTypeDeclaration& Type)
{
	std::string Code;
	for (const FValueDeclaration& Property : Type.Properties)
	{
		Code += "\t\t\tMakeProperty<" + Property.Type + ">(" + Text(Property.Name) + ", " + Flags(Property.Flags) +
			", offsetof(" + Type.Name + ", " + Property.Name + ")),\n";
	}
	return "\tstatic std::vector<UProperty> Properties()\n\t{\n\t\treturn {\n" + Code + "\t\t};\n\t}\n";
}

std::string Function(const std::string& NameText, const FFunctionDeclaration& Declaration)
{
	std::string Code = "\t\t\tUFunction(" + NameText + ", " + Flags(Declaration.Flags) + ", {\n";
	for (const FValueDeclaration& Parameter : Declaration.Parameters)
	{
		Code += "\t\t\t\tMakeProperty<" + Parameter.Type + ">(" + Text(Parameter.Name) + ", " + Flags(Parameter.Flags) +
			"),\n";
	}
	return Code + "\t\t\t}),\n";
}

void WriteCallEntry(std::ostream& Out, const FTypeDeclaration& Class, const FFunctionDeclaration& Declaration)
{
	Out << "\tstatic void exec" << Declaration.Name << "([[maybe_unused]] UObject* Context, FFrame& Stack)\n\t{\n";
	std::string Arguments;
	std::string StoreResult;
	for (const FValueDeclaration& Parameter : Declaration.Parameters)
	{
		if (HasFlag(Parameter.Flags, "CPF_ReturnParm"))
		{
			StoreResult = "Stack.Result<" + Parameter.Type + ">() = ";
			continue;
		}
		Out << "\t\tauto& Param_" << Parameter.Name << " = Stack.Step<" << Parameter.Type << ">();\n";
		Arguments += (Arguments.empty() ? "Param_" : ", Param_") + Parameter.Name;
	}

	const bool bStatic = HasFlag(Declaration.Flags, "FUNC_Static");
	const std::string Receiver = bStatic ? Class.Name + "::" : "static_cast<" + Class.Name + "*>(Context)->";
	Out << "\t\tP_FINISH;\n\t\t" << StoreResult << Receiver << Declaration.Name << "(" << Arguments << ");\n\t}\n\n";
}

void WriteRecord(std::ostream& Out, const FTypeDeclaration& Record)
{
	const std::string Members = Properties(Record);
	Out << "\ntemplate <>\nstruct TGenerated<" << Record.Name << ">\n{\n" << Members << "};\n\n";
	Out << "UScriptStruct* " << Record.Name << "::StaticStruct()\n{\n"
		<< "\tstatic UScriptStruct* const Record = RegisterRecord(Package(), " << ReflectionName(Record.Name) << ", "
		<< Flags(Record.Flags) << ", " << Checksum(Members) << ", TGenerated<" << Record.Name << ">::Properties());\n"
		<< "\treturn Record;\n}\n";
}

void WriteClass(std::ostream& Out, const FTypeDeclaration& Class)
{
	const std::string Generated = "TGenerated<" + Class.Name + ">";
	std::string Functions;
	std::string CallEntries;

	Out << "\ntemplate <>\nstruct " << Generated << "\n{\n";
	for (const FFunctionDeclaration& Declaration : SortedByName(Class.Functions, 0))
	{
		WriteCallEntry(Out, Class, Declaration);
		Functions += Function(Text(Declaration.Name), Declaration);
		CallEntries += "\t\t\t{" + Text(Declaration.Name) + ", &" + Generated + "::exec" + Declaration.Name + "},\n";
	}
	Out << "\tstatic std::vector<UFunction> Functions()\n\t{\n\t\treturn {\n" << Functions << "\t\t};\n\t}\n\n";
	Out << Properties(Class) << "};\n\n";

	Out << "UClass* " << Class.Name << "::StaticClass()\n{\n"
		<< "\tstatic UClass* const Registered = RegisterClass({\n"
		<< "\t\t.PackageName = PackageName,\n"
		<< "\t\t.Name = " << ReflectionName(Class.Name) << ",\n"
		<< "\t\t.Size = sizeof(" << Class.Name << "),\n"
		<< "\t\t.Flags = " << Flags(Class.Flags) << ",\n"
		<< "\t\t.ConfigName = " << (Class.ConfigName.empty() ? "nullptr" : Text(Class.ConfigName)) << ",\n"
		<< "\t\t.Super = Super::StaticClass(),\n"
		<< "\t\t.Constructor = &ConstructInstance<" << Class.Name << ">,\n"
		<< "\t\t.NativeFunctions = {\n"
		<< CallEntries << "\t\t},\n"
		<< "\t\t.ConstructPackage = &::Package,\n"
		<< "\t\t.MakeFunctions = &" << Generated << "::Functions,\n"
		<< "\t\t.MakeProperties = &" << Generated << "::Properties,\n"
		<< "\t});\n\treturn Registered;\n}\n";
}

void WritePackage(std::ostream& Out, const std::vector<FFunctionDeclaration>& Events, const std::string& TypesCode)
{
	std::string Signatures;
	for (const FFunctionDeclaration& Event : Events)
	{
		Signatures += Function(SignatureName(Event.Name), Event);
	}
	Out << "\n[[maybe_unused]] static UPackage& Package()\n{\n"
		<< "\tstatic UPackage& Constructed = ConstructPackage(PackageName, " << Checksum(Signatures + TypesCode)
		<< ",\n"
		<< "\t\t{\n"
		<< Signatures << "\t\t});\n\treturn Constructed;\n}\n";

	for (const FFunctionDeclaration& Event : Events)
	{
		Out << "\nconst UFunction* " << Event.Name << "::StaticSignature()\n{\n"
			<< "\treturn Package().FindSignature(" << SignatureName(Event.Name) << ");\n}\n";
	}
}

void WriteQueuing(
	std::ostream& Out, const std::vector<FTypeDeclaration>& Records, const std::vector<FTypeDeclaration>& Classes)
{
	Out << "\n[[maybe_unused]] static const bool bQueued = []\n{\n";
	for (const FTypeDeclaration& Record : Records)
	{
		Out << "\tQueueRecord(&" << Record.Name << "::StaticStruct, " << ReflectionName(Record.Name) << ", ValueOpsOf<"
			<< Record.Name << ">);\n";
	}
	for (const char* Queue : {"QueueClassRegistration", "QueueClassConstruction"})
	{
		for (const FTypeDeclaration& Class : Classes)
		{
			Out << "\t" << Queue << "(&" << Class.Name << "::StaticClass);\n";
		}
	}
	Out << "\treturn true;\n}();\n";
}
}

std::string GenerateHeader(const std::string& Module, const FHeader& Header)
{
	std::string FileId = Module + "_" + std::filesystem::path(Header.Path).stem().string();
	std::replace_if(
		FileId.begin(), FileId.end(), [](unsigned char Char) { return !std::isalnum(Char); }, '_');

	std::ostringstream Out;
	Out << Notice << "#pragma once\n\n#include \"ObjectMacros.h\"\n\n"
		<< "#undef CURRENT_FILE_ID\n#define CURRENT_FILE_ID " << FileId << "\n\n";
	for (const FTypeDeclaration& Record : Header.Records)
	{
		Out << "#define " << FileId << "_" << Record.BodyLine << " DECLARE_RECORD(" << Record.Name << ")\n";
	}
	for (const FTypeDeclaration& Class : Header.Classes)
	{
		Out << "#define " << FileId << "_" << Class.BodyLine << " DECLARE_CLASS(" << Class.Name << ", " << Class.Base
			<< ")" << (Class.bDeclaresConstructor ? "" : " DEFINE_STANDARD_CONSTRUCTOR(" + Class.Name + ")")
			<< " private:\n";
	}
	return Out.str();
}

std::string GenerateRegistration(
	const std::string& Module, const std::vector<FHeader>& Headers, const std::vector<FHeader>& UsedHeaders)
{
	// The order of registration: event types as declared, a header's records from last to first, classes by name.
	std::vector<FFunctionDeclaration> Events;
	std::vector<FTypeDeclaration> Records;
	std::vector<FTypeDeclaration> Classes;
	for (const FHeader& Header : Headers)
	{
		Events.insert(Events.end(), Header.Events.begin(), Header.Events.end());
		Records.insert(Records.end(), Header.Records.rbegin(), Header.Records.rend());
		Classes.insert(Classes.end(), Header.Classes.begin(), Header.Classes.end());
	}
	Classes = SortedByName(Classes, 1);

	std::ostringstream Types;
	for (const FTypeDeclaration& Record : Records)
	{
		WriteRecord(Types, Record);
	}
	for (const FTypeDeclaration& Class : Classes)
	{
		WriteClass(Types, Class);
	}

	std::ostringstream Out;
	Out << Notice << "#include \"Registration.h\"\n\n";
	for (const auto* Group : {&UsedHeaders, &Headers})
	{
		for (const FHeader& Header : *Group)
		{
			Out << "#include \"" << Header.Path << "\"\n";
		}
	}
	Out << "\n// Reflected classes have one base and no virtual one, so their members have fixed offsets.\n"
		<< "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n"
		<< "static constexpr const TCHAR* PackageName = " << Text("/Script/" + Module) << ";\n";
	WritePackage(Out, Events, Types.str());
	Out << Types.str();
	WriteQueuing(Out, Records, Classes);
	return Out.str();
}
