// Content finds the module by these names and flags, so nothing here includes a header of the module.

#include "EngineScope.h"
#include "ModuleManager.h"
#include "Object.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

/** Such as "Name(int32 First, FString Second)". */
std::string Describe(const UStruct& Type, size_t FirstProperty = 0)
{
	// Indexed by the numeric value of EPropertyKind, so the names must keep the order of that
	// enumeration. A property with a record or a signature is named after that type instead and
	// does not use the table.
	const char* const KindNames[] = {"int32", "FString", "TArray<int32>", "object", "objects"};
	std::string Members;
	// A class lists its inherited properties first, so a caller can skip them by passing the
	// number that the base class has. For a function the return value is listed like a parameter,
	// as in GetLocalAppDataPath(FString ReturnValue).
	for (size_t Index = FirstProperty; Index < Type.Properties.size(); ++Index)
	{
		const UProperty& Property = Type.Properties[Index];
		Members += Members.empty() ? "" : ", ";
		Members += Property.GetRecord ? ToUtf8(Property.GetRecord()->Name)
			: Property.GetSignature   ? ToUtf8(Property.GetSignature()->Name.Replace(u"__DelegateSignature", u""))
									  : KindNames[static_cast<int>(Property.Kind)];
		Members += " " + ToUtf8(Property.Name);
	}
	return ToUtf8(Type.Name) + "(" + Members + ")";
}

// Each of the next three sets adds to the one before: arrays and events stop at Public, strings
// add a hash, and integers and object pointers are also plain data without a destructor.
constexpr uint32 Public = CPF_NativeAccessSpecifierPublic | CPF_ZeroConstructor;
constexpr uint32 Text = Public | CPF_HasGetValueTypeHash;
constexpr uint32 Plain = Text | CPF_IsPlainOldData | CPF_NoDestructor;
constexpr uint32 Editable = CPF_Edit | CPF_BlueprintVisible;

// Knows just the two kinds that occur in records and event signatures. Any other kind would be
// taken for text, so a record with a new kind of member needs a case here.
uint32 FlagsOfType(const UProperty& Property)
{
	return Property.Kind == EPropertyKind::Int32 ? Plain : Text;
}

class Declarations : public testing::Test
{
protected:
	FEngineScope Engine;
	// Looked up after the engine has been built, because members are built in the order of
	// declaration.
	const UPackage& Package = *FindPackage(TEXT("/Script/Kestravane"));
};

TEST_F(Declarations, MakeThePrimaryGameModule)
{
	EXPECT_EQ(ToUtf8(GInternalGameName), "Kestravane");
	EXPECT_TRUE(FModuleManager::LoadModule(TEXT("Kestravane")).IsGameModule());
	EXPECT_EQ(Package.PackageFlags, PKG_CompiledIn);
}

TEST_F(Declarations, GiveSixClassesInOrder)
{
	constexpr uint32 Instanced = CLASS_HasInstancedReference;
	// Names lack the prefix letter of the C++ class, so AAAuthConnection appears as
	// AAuthConnection and AActor as Actor. Members holds what the class itself declares, without
	// what it inherits.
	const struct
	{
		std::string Members, Base, Config;
		uint32 Flags;
	} Expected[] = {
		{"AAuthConnection(AuthLoginFailDelegate OnAuthFailure, AuthLoginSuccessDelegate OnAuthSuccess, "
		 "AuthFindServerSuccessDelegate OnFindServerSuccess, AuthFindServerFailureDelegate OnFindServerFailure, "
		 "AuthVerifySessionDelegate OnVerifyUserSessionResponse, AuthUpdateUserDelegate OnUpdateUserResponse)",
			"Actor", "Engine", Instanced},
		{"BasePlayerController(FString SessionToken, int32 GlobalScore, object ServerConnection)", "PlayerController",
			"Game", Instanced | CLASS_Config | CLASS_NotPlaceable},
		{"Camera()", "ActorComponent", "Engine", Instanced | CLASS_DefaultToInstanced},
		{"GameModeWithAuth(FString InstanceID)", "GameMode", "Game",
			Instanced | CLASS_Config | CLASS_NotPlaceable | CLASS_Transient},
		{"LibYarvBP()", "BlueprintFunctionLibrary", "Engine", 0},
		{"MeshTeamMaterialIndices(TArray<int32> MaterialIDArray)", "AssetUserData", "Engine",
			CLASS_EditInlineNew | CLASS_DefaultToInstanced},
	};
	// Has to end the test on a mismatch, since the loop below uses one index for both lists.
	ASSERT_EQ(Package.Classes.size(), std::size(Expected));
	for (size_t Index = 0; Index < std::size(Expected); ++Index)
	{
		const UClass& Class = *Package.Classes[Index];
		SCOPED_TRACE(ToUtf8(Class.Name));
		EXPECT_EQ(Describe(Class, Class.GetSuperClass()->Properties.size()), Expected[Index].Members);
		EXPECT_EQ(ToUtf8(Class.GetSuperClass()->Name), Expected[Index].Base);
		EXPECT_EQ(ToUtf8(Class.ClassConfigName), Expected[Index].Config);
		// The three flags added here are common to all six classes, so the table holds only what
		// differs. Comparing for equality makes an extra flag fail as well as a missing one.
		EXPECT_EQ(Class.ClassFlags, Expected[Index].Flags | CLASS_Native | CLASS_Constructed | CLASS_RequiredAPI);
		EXPECT_EQ(Class.GetDefaultObject()->GetClass(), &Class);
	}
}

TEST_F(Declarations, GivePropertiesTheirFlags)
{
	const auto FlagsOf = [&](const TCHAR* Class, const TCHAR* Property)
	{ return Package.FindClass(Class)->FindProperty(Property)->PropertyFlags; };
	EXPECT_EQ(FlagsOf(u"BasePlayerController", u"SessionToken"), Text | Editable | CPF_Net);
	EXPECT_EQ(FlagsOf(u"BasePlayerController", u"GlobalScore"), Plain | Editable | CPF_Net);
	// Lacks the Net flag that the token and the score have, which is why the session tests expect
	// this pointer to be null in a client's copy. It also lacks Edit.
	EXPECT_EQ(FlagsOf(u"BasePlayerController", u"ServerConnection"), Plain | CPF_BlueprintVisible);
	EXPECT_EQ(FlagsOf(u"GameModeWithAuth", u"InstanceID"), Text | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	EXPECT_EQ(FlagsOf(u"MeshTeamMaterialIndices", u"MaterialIDArray"), Public | Editable);

	for (const UProperty& Property : Package.FindClass(u"AAuthConnection")->Properties)
	{
		// The list can hold inherited properties too, so the check picks out the events by their
		// kind.
		if (Property.Kind == EPropertyKind::Event)
		{
			EXPECT_EQ(Property.PropertyFlags, Public | CPF_BlueprintAssignable | CPF_InstancedReference);
		}
	}
}

TEST_F(Declarations, GiveNineFunctionsInOrder)
{
	std::vector<std::pair<std::string, uint32>> Functions;
	// Functions are gathered class by class in the order of the package: six from the connection,
	// two from the controller and one from the library. Classes without functions add nothing, so
	// moving a class can change the expected list.
	for (const auto& Class : Package.Classes)
	{
		for (const UFunction& Function : Class->Functions)
		{
			Functions.emplace_back(Describe(Function), Function.FunctionFlags);
		}
	}

	using testing::Pair;
	// The two functions of the controller have these flags without BlueprintCallable, so they can
	// be found by name but not called from Blueprint.
	constexpr uint32 Native = FUNC_Native | FUNC_Public | FUNC_Final;
	constexpr uint32 Callable = Native | FUNC_BlueprintCallable;
	EXPECT_THAT(Functions,
		ElementsAre(Pair("FindServer(Request_FindServer AuthorizedToken)", Callable),
			Pair("Login(Request_Login LoginCredentials)", Callable),
			Pair("Signup(Request_Login LoginCredentials)", Callable),
			Pair("UpdateNumberOfUsers(Request_UpdateNumberOfUsers NumberOfUsers)", Callable),
			Pair("UpdateUserData(Request_UpdateUser AuthorizedToken)", Callable),
			Pair("VerifyUserSession(Request_VerifyUserSession AuthorizedToken)", Callable),
			Pair("KickOrNotAfterResponse(int32 ResponseCode, FString global_score)", Native),
			Pair("ValidateSessionToken(FString SuppliedSessionToken)", Native | FUNC_HasOutParms),
			Pair("GetLocalAppDataPath(FString ReturnValue)", Callable | FUNC_Static)));
}

TEST_F(Declarations, GiveNineRecordsInOrder)
{
	std::vector<std::string> Records;
	for (const auto& Record : Package.Records)
	{
		Records.push_back(Describe(*Record));
		SCOPED_TRACE(Records.back());
		// Compares addresses: the lookup by name must give the very record in the list, not an
		// equal one.
		EXPECT_EQ(Package.FindRecord(Record->Name), Record.get());
		// Compares two truths, so a response marked as a Blueprint type fails just as a request
		// without the mark does.
		EXPECT_EQ(Record->StructFlags == STRUCT_BlueprintType, Records.back().starts_with("Request"));
		for (const UProperty& Member : Record->Properties)
		{
			// Response_Login is the one record whose members can be neither edited nor seen from
			// Blueprint; the other responses follow the rule for requests.
			EXPECT_EQ(
				Member.PropertyFlags, FlagsOfType(Member) | (Record->Name == TEXT("Response_Login") ? 0 : Editable));
		}
	}
	EXPECT_THAT(Records,
		ElementsAre("Request_UpdateNumberOfUsers(FString instance_id, int32 users_count)",
			"Response_UpdateUser(int32 responseCode)", "Request_UpdateUser(FString token, FString global_score)",
			"Response_VerifyUserSession(FString global_score, int32 responseCode)",
			"Request_VerifyUserSession(FString token)", "Response_FindServer(FString public_address)",
			"Request_FindServer(FString token, FString region)",
			"Response_Login(FString url, FString email, FString server, FString token, FString global_score)",
			"Request_Login(FString email, FString password, FString clientVersion)"));
}

TEST_F(Declarations, GiveSixEventTypesInOrder)
{
	// Signatures keep their suffix here, whereas Describe removes it when it names the type of an
	// event property.
	std::vector<std::string> Signatures;
	for (const UFunction& Signature : Package.Signatures)
	{
		Signatures.push_back(Describe(Signature));
		EXPECT_EQ(Signature.FunctionFlags, FUNC_MulticastDelegate | FUNC_Delegate | FUNC_Public);
		for (const UProperty& Parameter : Signature.Properties)
		{
			// Parameters carry the flags of their type and Parm, but nothing that opens them to
			// editing.
			EXPECT_EQ(Parameter.PropertyFlags, FlagsOfType(Parameter) | CPF_Parm);
		}
	}
	EXPECT_THAT(Signatures,
		ElementsAre("AuthLoginFailDelegate__DelegateSignature(int32 status)",
			"AuthLoginSuccessDelegate__DelegateSignature(FString token, FString global_score)",
			"AuthFindServerSuccessDelegate__DelegateSignature(FString ipAddress)",
			"AuthFindServerFailureDelegate__DelegateSignature(FString errorExplanation)",
			"AuthVerifySessionDelegate__DelegateSignature(int32 status, FString global_score)",
			"AuthUpdateUserDelegate__DelegateSignature(int32 status)"));
}
}
