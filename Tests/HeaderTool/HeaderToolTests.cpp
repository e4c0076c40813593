// What the tool refuses and what it passes over. The tests of reflection run the code that it generates.

#include "Checker.h"
#include "Parser.h"

#include <gmock/gmock.h>

namespace
{
using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::StartsWith;

const std::string Include = "#include \"Thing.generated.h\"\n";

/** In both, Members begin on line 4. */
std::string Class(const std::string& Members)
{
	return Include + "UCLASS() class UThing : public UObject {\nGENERATED_BODY()\n" + Members + "\n};\n";
}

std::string Record(const std::string& Members)
{
	return Include + "USTRUCT() struct FThing {\nGENERATED_BODY()\n" + Members + "\n};\n";
}

std::string ErrorIn(const std::string& Source, const std::vector<FHeader>& UsedHeaders = {})
{
	try
	{
		CheckTypes({ParseHeader("Game/Thing.h", Source)}, UsedHeaders);
		return "";
	}
	catch (const FHeaderError& Error)
	{
		return Error.what();
	}
}

TEST(HeaderTool, NamesTheFileTheLineAndTheFault)
{
	const std::tuple<std::string, int, std::string> Cases[] = {
		{Class("UPROPERTY(EditAnywhere,\nShiny) int32 A;"), 5, "unknown UPROPERTY specifier 'Shiny'"},
		{Class("UFUNCTION(Replicated) void Do();"), 4, "unknown UFUNCTION specifier 'Replicated'"},
		{Include + "UCLASS(Shiny)", 2, "unknown UCLASS specifier 'Shiny'"},
		{Include + "USTRUCT(Abstract)", 2, "unknown USTRUCT specifier 'Abstract'"},
		{Class("/* one\ntwo */ // three\r\nUPROPERTY()\ndouble A;"), 7, "unknown type 'double' of 'A'"},
		{Class("UPROPERTY() TMap<int32, FString> A;"), 4, "unknown type 'TMap<int32,FString>'"},
		{Class("UFUNCTION() void Do(int32 A,\nFOther B);"), 5, "unknown type 'FOther' of 'B'"},
		{Class("UFUNCTION() double Do();"), 4, "unknown type 'double'"},
		{"DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDone, double, A);", 1, "unknown type 'double'"},
		{Record("UPROPERTY() TArray<int32> A;"), 4, "cannot be a member of a record"},
		{Class("UPROPERTY(Replicated) UObject* A;"), 4, "cannot be Replicated"},
		{Class("UPROPERTY(BlueprintAssignable) int32 A;"), 4, "cannot be BlueprintAssignable"},
		{Class("UPROPERTY() int32 A = 1, B;"), 4, "expected ';' but found ','"},
		{Class("struct FInner {\nUPROPERTY() int32 A; };"), 5, "UPROPERTY must stand directly inside"},
		{Record("UFUNCTION() void Do();"), 4, "UFUNCTION must stand directly inside"},
		{Include + "namespace Game {\nUSTRUCT() }", 3, "USTRUCT must stand at the top level"},
		{Include + "USTRUCT()\nstruct FThing {};", 3, "FThing needs GENERATED_BODY()"},
		{Include + "#include \"Other.h\"\nUSTRUCT() struct FThing", 3, "must be \"Thing.generated.h\""},
		{Include + "USTRUCT() struct FThing {\nGENERATED_BODY()", 3, "the file ends inside a declaration"},
	};
	for (const auto& [Source, Line, Fault] : Cases)
	{
		const std::string Place = "Game/Thing.h:" + std::to_string(Line) + ": error: ";
		EXPECT_THAT(ErrorIn(Source), AllOf(StartsWith(Place), HasSubstr(Fault))) << Source;
	}
}

TEST(HeaderTool, KnowsTheClassesOfUsedHeadersOnly)
{
	const std::string Derived =
		Include + "UCLASS() class UMore : public UThing { GENERATED_BODY() UPROPERTY() TArray<UThing*> Others; };";
	EXPECT_EQ(ErrorIn(Derived), "Game/Thing.h:2: error: unknown base class 'UThing'");
	EXPECT_EQ(ErrorIn(Derived, {ParseHeader("Base/Thing.h", Class(""))}), "");
}

TEST(HeaderTool, PassesOverCommentsLiteralsAndUnreflectedCode)
{
	const FHeader Header = ParseHeader("Thing.h", Class(R"source(
		// UPROPERTY() int32 InAComment; isn't one
		/* UPROPERTY() int32 InABlock; } */
		#define HIDDEN \
			UPROPERTY() int32 InAMacro;
		const char* Text = "\" } UPROPERTY() int32 InAText; \\";
		UPROPERTY(Category = "a) // b", meta = (Tip = ")", Other)) int32 First = 1'000;
		char Brace() const { if (Text) { return '}'; } return '"'; }
		double Unreflected;
		UPROPERTY() FString Second{TEXT(";")};
	)source"));

	ASSERT_EQ(Header.Classes.size(), 1u);
	EXPECT_THAT(Header.Classes[0].Properties,
		ElementsAre(Field(&FValueDeclaration::Name, "First"), Field(&FValueDeclaration::Name, "Second")));
}
}
