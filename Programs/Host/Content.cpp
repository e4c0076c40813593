/*
 * Carries out the host's text commands against a world that runs the game module's classes, which
 * it reaches by name through reflection. Execute splits a line into words and passes it to call,
 * join, show or wait, and a line of the wrong form throws FBadLine. Events of the connection come
 * back through listeners to OnEvent, which keeps the latest session token and prints one JSON line
 * for each event. That token then replaces $token in later calls and joins, and is hidden in what
 * is printed.
 */
#include "Content.h"

#include "EventListener.h"
#include "Http.h"
#include "JsonObjectConverter.h"
#include "Log.h"

#include <cstdio>
#include <poll.h>

#include <nlohmann/json.hpp>

DEFINE_LOG_CATEGORY_STATIC(LogHost, Log, All);

namespace
{
using FJson = nlohmann::ordered_json;

constexpr std::string_view Blanks = " \t";
constexpr FStringView TokenVariable = u"$token";
constexpr FStringView InstanceVariable = u"$instance";
constexpr const TCHAR* Hidden = TEXT("<hidden>");

/** A token shorter than this guards nothing, and hiding it inside other texts would garble ordinary words. */
constexpr int32 ShortestSecret = 8;

/** Waking costs more than handling an answer, so with this many requests pending, answers gather between frames. */
constexpr size_t SmallestBurst = 100;
constexpr int BurstFrameMilliseconds = 8;

// The one check covers a missing package as well as a missing class.
UClass* FindGameClass(const TCHAR* Name)
{
	const UPackage* Package = FindPackage(TEXT("/Script/Kestravane"));
	UClass* Class = Package ? Package->FindClass(Name) : nullptr;
	checkf(Class, "the game module lacks a class that the host needs");
	return Class;
}

const UProperty& GetProperty(const UStruct& Type, const TCHAR* Name)
{
	const UProperty* Property = Type.FindProperty(Name);
	checkf(Property, "the game module lacks a property that the host needs");
	return *Property;
}

/** Takes the first word, and the blanks around it, off the text. */
std::string_view TakeWord(std::string_view& Text)
{
	// If only blanks are left, the search gives npos, and the minimum turns that into removing the
	// whole text.
	const auto SkipBlanks = [&] { Text.remove_prefix(std::min(Text.find_first_not_of(Blanks), Text.size())); };
	SkipBlanks();
	// Without another blank, npos makes this take all that is left. From "join p1 ?a=b" the first
	// call gives "join" and leaves "p1 ?a=b".
	const std::string_view Word = Text.substr(0, Text.find_first_of(Blanks));
	Text.remove_prefix(Word.size());
	SkipBlanks();
	return Word;
}

void Require(bool bCondition, const char* Problem)
{
	if (!bCondition)
	{
		throw FBadLine(Problem);
	}
}

/** Whether "call" can call it: content may, and its one parameter is a record. */
bool IsOperation(const UFunction& Function)
{
	return (Function.FunctionFlags & FUNC_BlueprintCallable) && Function.Properties.size() == 1 &&
		Function.Properties[0].Kind == EPropertyKind::Record;
}

std::string ListOperations(const UClass& Class)
{
	std::string List;
	for (const UFunction& Function : Class.Functions)
	{
		if (IsOperation(Function))
		{
			List += (List.empty() ? "" : ", ") + ToUtf8(Function.Name);
		}
	}
	return List;
}

/** Adds a number or a text under its own name. A token is hidden, and so is Secret where a backend quotes it. */
void AddValue(FJson& Line, const UProperty& Property, const void* Container, const FString& Secret)
{
	FJson& Value = Line[ToUtf8(Property.Name)];
	if (Property.Kind == EPropertyKind::Int32)
	{
		Value = Property.ValueIn<int32>(Container);
		return;
	}

	// Whatever is not an Int32 is read as an FString, so a property of another kind must not get
	// this far.
	FString Text = Property.ValueIn<FString>(Container);
	// An empty token is left empty, so the output still shows whether there was one.
	if (!Text.IsEmpty() && FindIgnoringCase(Property.Name, u"token") != FStringView::npos)
	{
		Text = Hidden;
	}
	else if (Secret.Len() >= ShortestSecret)
	{
		Text = Text.Replace(Secret, Hidden, ESearchCase::CaseSensitive);
	}
	Value = ToUtf8(Text);
}

void Print(const FJson& Line)
{
	std::puts(Line.dump().c_str());
	// Output to a pipe is buffered in blocks, so without the flush a reader would get the line
	// late.
	std::fflush(stdout);
}
}

FContent::FContent() : World(FindGameClass(TEXT("GameModeWithAuth")))
{
	// Show reads GlobalScore and SessionToken from the controllers, which the default
	// APlayerController does not declare, so the class is set before a player can join.
	World.GetAuthGameMode()->PlayerControllerClass = FindGameClass(TEXT("BasePlayerController"));

	Connection = World.SpawnActor<AActor>(FindGameClass(TEXT("AAuthConnection")));
	for (const UProperty& Property : Connection->GetClass()->Properties)
	{
		if (Property.PropertyFlags & CPF_BlueprintAssignable)
		{
			// The event's name is bound in front, so that OnEvent can tell the events apart. The
			// listeners also hold this object's address, so it must stay where it was built.
			NewObject<UEventListener>()->Listen(
				*Connection, Property, std::bind_front(&FContent::OnEvent, this, Property.Name));
		}
	}
	// Play begins last, so that an event raised by it already finds its listener.
	World.BeginPlay();
}

void FContent::Execute(std::string_view Line)
{
	const std::string_view Command = TakeWord(Line);
	if (Command.empty() || Command.starts_with('#'))
	{
		return;
	}

	// What is left in Line after the two words keeps its inner blanks, so JSON and options may
	// contain spaces.
	const FString Name = FromUtf8(TakeWord(Line));
	if (Command == "call")
	{
		Require(!Name.IsEmpty(), "call needs a function and a JSON object: call FUNCTION JSON");
		Call(Name, FromUtf8(Line));
	}
	else if (Command == "join")
	{
		Require(!Name.IsEmpty(), "join needs a player's name: join NAME OPTIONS");
		Join(Name, FromUtf8(Line));
	}
	else if (Command == "show")
	{
		// TakeWord drops the blanks after the name too, so "show p1 " passes, while "show p1 p2"
		// is refused.
		Require(!Name.IsEmpty() && Line.empty(), "show takes one player's name: show NAME");
		Show(Name);
	}
	else
	{
		Require(Command == "wait", "unknown command; use call, join, show or wait");
		Require(Name.IsEmpty(), "wait takes no arguments");
		Wait();
	}
}

void FContent::RunFrame()
{
	const auto Now = std::chrono::steady_clock::now();
	FHttpModule::Get().Tick();
	// The exchange stores the new time and gives the previous one, so the world advances by the
	// real time since the last frame, or since construction for the first.
	World.Tick(std::chrono::duration<float>(Now - std::exchange(LastFrame, Now)).count());
}

void FContent::Wait()
{
	// The first frame runs before the test, so even with no request pending the world gets one
	// tick.
	for (RunFrame(); FHttpModule::Get().HasPendingRequests(); RunFrame())
	{
		Sleep();
	}
}

bool FContent::Sleep(int InputDescriptor) const
{
	const FHttpModule& Http = FHttpModule::Get();
	// A negative descriptor is ignored by poll and reports no events, so a call without one gives
	// false.
	pollfd Watched[] = {{InputDescriptor, POLLIN, 0}, {Http.GetCompletionDescriptor(), POLLIN, 0}};
	// In a burst, only the input is watched at first, so answers gather for up to 8 ms while a new
	// line still ends the sleep at once. If that time runs out, the second poll watches both, and
	// returns immediately if an answer has come in.
	if (Http.CountPendingRequests() < SmallestBurst || poll(Watched, 1, BurstFrameMilliseconds) <= 0)
	{
		poll(Watched, std::size(Watched), -1);
	}
	// Any event counts, not only POLLIN: a closed pipe may report just a hang-up, and the caller
	// must then read to find the end of input.
	return Watched[0].revents != 0;
}

void FContent::Call(const FString& FunctionName, const FString& Json)
{
	const UFunction* Function = Connection->FindFunction(FunctionName);
	if (!Function || !IsOperation(*Function))
	{
		throw FBadLine("unknown function; use one of " + ListOperations(*Connection->GetClass()));
	}

	const FParameterBlock Parameters(*Function);
	const UScriptStruct* RecordType = Function->Properties[0].GetRecord();
	void* Record = Function->Properties[0].AddressIn(Parameters.Get());
	Require(FJsonObjectConverter::JsonObjectStringToUStruct(Json, RecordType, Record),
		"the function's name must be followed by one JSON object");

	// Variables are replaced after the JSON is parsed, so a value with a quote or a backslash
	// needs no escaping. Only the record's own text members are covered, not those of records
	// inside it.
	for (const UProperty& Member : RecordType->Properties)
	{
		if (Member.Kind == EPropertyKind::String)
		{
			FString& Text = Member.ValueIn<FString>(Record);
			Text = Expand(Text);
		}
	}
	Connection->ProcessEvent(Function, Parameters.Get());
}

void FContent::Join(const FString& PlayerName, const FString& Options)
{
	// Show finds a player by this name, so two players who shared it could not be told apart.
	Require(!World.GetNetDriver().FindPlayer(PlayerName), "a player of that name is already in the game");

	// Only $token is replaced here; $instance stays as it was typed. Before the first
	// OnAuthSuccess the token is empty, so $token just disappears.
	const FString Error =
		World.Join(PlayerName, Options.Replace(TokenVariable, SessionToken, ESearchCase::CaseSensitive));
	if (!Error.IsEmpty())
	{
		UE_LOG(LogHost, Warning, TEXT("A join was refused: %s"), *Error);
	}
}

void FContent::Show(const FString& PlayerName)
{
	const APlayerController* Controller = World.GetNetDriver().FindPlayer(PlayerName);
	FJson Line = {{"player", ToUtf8(PlayerName)}, {"joined", Controller != nullptr}};
	if (Controller)
	{
		for (const TCHAR* Name : {TEXT("GlobalScore"), TEXT("SessionToken")})
		{
			// The property is looked up in the class of the server's controller but read from the
			// client's copy, so the line shows what has reached the client.
			AddValue(Line, GetProperty(*Controller->GetClass(), Name), Controller->GetClientCopy(), SessionToken);
		}
	}
	Print(Line);
}

void FContent::OnEvent(const FString& EventName, const UFunction& Signature, const void* Parameters)
{
	// The token is stored before the line is built, so that it is already hidden in the other
	// texts of this same event.
	if (EventName == TEXT("OnAuthSuccess"))
	{
		SessionToken = GetProperty(Signature, TEXT("token")).ValueIn<FString>(Parameters);
	}

	FJson Line = {{"event", ToUtf8(EventName)}};
	for (const UProperty& Parameter : Signature.Properties)
	{
		AddValue(Line, Parameter, Parameters, SessionToken);
	}
	Print(Line);
}

FString FContent::Expand(FStringView Text) const
{
	const AGameMode* GameMode = World.GetAuthGameMode();
	const FString& InstanceID = GetProperty(*GameMode->GetClass(), TEXT("InstanceID")).ValueIn<FString>(GameMode);

	// In one pass, so that a value which looks like a variable stays as it is.
	FString Result;
	// Each step takes a variable or a single character off the front. "$tokens" gives the token
	// and then an "s", and a "$" that starts neither variable is copied like any other character.
	while (!Text.empty())
	{
		if (Text.starts_with(TokenVariable))
		{
			Result += SessionToken;
			Text.remove_prefix(TokenVariable.size());
		}
		else if (Text.starts_with(InstanceVariable))
		{
			Result += InstanceID;
			Text.remove_prefix(InstanceVariable.size());
		}
		else
		{
			Result += Text.front();
			Text.remove_prefix(1);
		}
	}
	return Result;
}
