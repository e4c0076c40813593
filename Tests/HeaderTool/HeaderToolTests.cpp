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
	// The line break before the closing brace ends a directive or line comment at the end of
	// Members, which would otherwise swallow the brace.
	return Include + "UCLASS() class UThing : public UObject {\nGENERATED_BODY()\n" + Members + "\n};\n";
}

std::string Record(const std::string& Members)
{
	return Include + "USTRUCT() struct FThing {\nGENERATED_BODY()\n" + Members + "\n};\n";
}

// Gives the message of the FHeaderError that parsing or checking throws, or an empty string if
// both pass. Any other exception leaves the function and fails the test.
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
		{Record("#if 0\nUPROPERTY() FString A;\n#endif"), 5, "UPROPERTY cannot stand under '#if 0' of line 4"},
		{Class("# ifdef A\n#if B\n#endif\nUFUNCTION() void Do();\n#endif"), 7, "under '#ifdef A' of line 4"},
		{Class("#ifndef A\n#define A\nUPROPERTY() int32 B;\n#endif"), 6, "under '#ifndef A'"},
		{"#ifndef A\n#define A\n#else\n" + Record("") + "#endif", 5, "USTRUCT cannot stand under '#else'"},
		{Record("UPROPERTY() int32 id;\nUPROPERTY() int32 ID;"), 5, "'ID' is already taken by FThing::id"},
		{Class("UFUNCTION() int32 Do(int32 ReturnValue);"), 4, "'ReturnValue' is already taken"},
		{Class("") + "UCLASS() class AThing : public UObject { GENERATED_BODY() };", 6, "already taken by UThing"},
	};
	for (const auto& [Source, Line, Fault] : Cases)
	{
		// The start of the message is pinned exactly, path and line included, while the fault may
		// stand anywhere after it.
		const std::string Place = "Game/Thing.h:" + std::to_string(Line) + ": error: ";
		EXPECT_THAT(ErrorIn(Source), AllOf(StartsWith(Place), HasSubstr(Fault))) << Source;
	}
}

TEST(HeaderTool, KnowsTheClassesOfUsedHeadersOnly)
{
	// UThing is both the base class and an element type here, so both uses must be resolved
	// through the used headers.
	const std::string Derived =
		Include + "UCLASS() class UMore : public UThing { GENERATED_BODY() UPROPERTY() TArray<UThing*> Others; };";
	EXPECT_EQ(ErrorIn(Derived), "Game/Thing.h:2: error: unknown base class 'UThing'");
	EXPECT_EQ(ErrorIn(Derived, {ParseHeader("Base/Thing.h", Class(""))}), "");
}

TEST(HeaderTool, RefusesAMemberThatHidesOneOfAnyBase)
{
	// UMiddle declares nothing of its own, so the clash is found only if the check goes up past
	// the direct base to UThing.
	const std::string Bases = Class("UPROPERTY() int32 Score; UFUNCTION() void Kick(int32 Status);") +
		"UCLASS() class UMiddle : public UThing { GENERATED_BODY() };";
	// Functions and properties share one set of names, and a different parameter list doesn't make
	// a second Kick acceptable.
	const std::pair<std::string, std::string> Cases[] = {
		{"UFUNCTION() void Kick(FString Reason);", "'Kick' is already taken by UThing::Kick"},
		{"UPROPERTY() FString Score;", "'Score' is already taken by UThing::Score"},
		{"UFUNCTION() void Score();", "'Score' is already taken by UThing::Score"},
	};
	for (const auto& [Member, Fault] : Cases)
	{
		const std::string Derived =
			Include + "UCLASS() class UMore : public UMiddle { GENERATED_BODY()\n" + Member + "};";
		EXPECT_EQ(ErrorIn(Derived, {ParseHeader("Base/Thing.h", Bases)}),
			"Game/Thing.h:3: error: the reflected name " + Fault);
	}
}

TEST(HeaderTool, PassesOverCommentsLiteralsAndUnreflectedCode)
{
	// Each decoy hides a UPROPERTY, a brace, a quote or a comment opener where it must not count.
	// A decoy read as code would add a property, close the class early or swallow what follows, so
	// Second stands last to show that the parser is still in step. The include guard around it all
	// has to be accepted, although other conditions around reflected code are refused.
	const FHeader Header =
		ParseHeader("Thing.h", "#ifndef THING_H\n#define THING_H\n" + Class(R"source(
		// UPROPERTY() int32 InAComment; isn't one
		/* UPROPERTY() int32 InABlock; } */
		#define HIDDEN \
			UPROPERTY() int32 InAMacro;
		const char* Text = "\" } UPROPERTY() int32 InAText; \\";
		#define LIMIT 32 /* the backend
			UPROPERTY() int32 InADirectivesComment; doesn't take more */
		#define PATTERN "/*" // nor does /* open one here
		#if 0
		This isn't code.
		#endif
		UPROPERTY(Category = "a) // b", meta = (Tip = ")", Other)) int32 First = 1'000;
		char Brace() const { if (Text) { return '}'; } return '"'; }
		const char* Raw = R"x(")" UPROPERTY() int32 InARawText;
			/* )x";
		double Unreflected;
		UPROPERTY() FString Second{TEXT(";")};
	)source") + "#endif");

	// Stops the test here if the count is wrong, since the next statement indexes the first class.
	ASSERT_EQ(Header.Classes.size(), 1u);
	EXPECT_THAT(Header.Classes[0].Properties,
		ElementsAre(Field(&FValueDeclaration::Name, "First"), Field(&FValueDeclaration::Name, "Second")));
}
}
