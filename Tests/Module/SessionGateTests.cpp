/*
 * Checks that players stay in a game or are removed from it according to a backend's answer about
 * their token. Join lets a player in and starts the check through a connection, AnswerCheck
 * chooses the answer by a word in the request body, and AwaitAnswers lets the answers take effect.
 * Find then shows who is left, and Client shows what the player's own copy holds. Tests that need
 * a pending check look or act before AwaitAnswers.
 */
#include "BasePlayerController.h"
#include "Engine/World.h"
#include "GameModeWithAuth.h"
#include "Net/UnrealNetwork.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
/** Goes by the token. Like a strict backend, it first refuses a huge body and a raw control character. */
void AnswerCheck(const FRawRequest& Request, FPeerConnection& Peer)
{
	const auto Holds = [&](const char* Text) { return Request.Body.find(Text) != std::string::npos; };
	if (Holds("silent"))
	{
		Peer.Stall();
		return;
	}
	if (Request.Body.size() > 64 * 1024)
	{
		Peer.Send(PlainAnswer(413));
		return;
	}
	// The order decides: a raw control character gets 400 whatever else the body holds. The
	// connection escapes such characters, so the token "forged\1" is meant to pass this test and
	// end at 404.
	Peer.Send(Holds("\1")     ? PlainAnswer(400)
			: Holds("valid")  ? PlainAnswer(200, R"({"global_score":150})")
			: Holds("401")    ? PlainAnswer(401)
			: Holds("403")    ? PlainAnswer(403)
			: Holds("outage") ? PlainAnswer(500, "<html>")
							  : PlainAnswer(404));
}

class SessionGate : public testing::Test
{
protected:
	// The body runs after the members are built, so the world and its game mode already exist.
	SessionGate() { GameMode().PlayerControllerClass = ABasePlayerController::StaticClass(); }

	AGameModeWithAuth& GameMode() { return *Cast<AGameModeWithAuth>(World->GetAuthGameMode()); }

	ABasePlayerController* Find(const FString& Name)
	{
		return Cast<ABasePlayerController>(World->GetNetDriver().FindPlayer(Name));
	}

	/** The player's name is its token. */
	ABasePlayerController* Join(const FString& Token)
	{
		// An empty text means that the player was let in. The check is still open then, as its
		// answer comes only when the engine runs.
		EXPECT_EQ(ToUtf8(World->Join(Token, TEXT("?Name=x?token=") + Token)), "");
		return Find(Token);
	}

	// The player must still be in the game, because the result of Find is used without a test for
	// null.
	ABasePlayerController& Client(const FString& Name)
	{
		return *Cast<ABasePlayerController>(Find(Name)->GetClientCopy());
	}

	void AwaitAnswers()
	{
		Engine.RunUntilIdle();
		World->Tick(0);
	}

	FTlsPeer Backend{AnswerCheck};
	FTestEngine Engine{Backend};
	// Optional so that a test can end the world while requests are pending or replace it. Declared
	// last, it is destroyed before the engine and the backend.
	std::optional<UWorld> World{std::in_place, AGameModeWithAuth::StaticClass()};
};

TEST_F(SessionGate, RemovesOnlyPlayersWhomTheBackendDoesNotKnow)
{
	const std::pair<FString, std::optional<int32>> ScoreIfStaying[] = {
		{TEXT("valid"), 150},
		{TEXT("outage"), 0},
		{TEXT("401"), 0},
		{TEXT("403"), 0},
		{TEXT("forged"), std::nullopt},
		{TEXT("forged\1"), std::nullopt},
		{TEXT(""), std::nullopt},
	};
	for (const auto& [Token, Score] : ScoreIfStaying)
	{
		// Differs from both expected scores, so the 0 after an outage can only come from handling
		// the answer.
		Join(Token)->GlobalScore = 7;
	}
	AwaitAnswers();

	for (const auto& [Token, Score] : ScoreIfStaying)
	{
		SCOPED_TRACE(ToUtf8(Token));
		ASSERT_EQ(Find(Token) != nullptr, Score.has_value());
		if (Score)
		{
			EXPECT_EQ(Client(Token).GlobalScore, Score);
			EXPECT_EQ(Client(Token).SessionToken, Token);
			EXPECT_EQ(Client(Token).ServerConnection, nullptr);
			EXPECT_NE(Find(Token)->ServerConnection, nullptr);
		}
	}
	// One for each check, and the default object.
	EXPECT_EQ(AAAuthConnection::StaticClass()->Instances.size(), std::size(ScoreIfStaying) + 1);
}

TEST_F(SessionGate, LeavesPlayerAndScoreAloneWhenNoAnswerComes)
{
	Join(TEXT("silent"))->GlobalScore = 7;
	// The timeout is shortened once the request has arrived, so the case is a check that was sent
	// and got no answer, not one that could not be sent.
	ASSERT_TRUE(Backend.WaitForRequests(1));
	FHttpModule::Get().SetHttpTimeout(0.001f);
	AwaitAnswers();

	ASSERT_NE(Find(TEXT("silent")), nullptr);
	EXPECT_EQ(Client(TEXT("silent")).GlobalScore, 7);
}

TEST_F(SessionGate, HeedsAnEarlierCheckAfterALaterOneHasStarted)
{
	ABasePlayerController* Player = Join(TEXT("forged"));
	const AAAuthConnection* First = Player->ServerConnection;
	FString Token = TEXT("valid");
	Player->ValidateSessionToken(Token);
	// Each check has a connection of its own, so replacing the pointer does not cancel the first
	// one. Its 404 must still remove the player, though the second token gets 200.
	EXPECT_NE(Player->ServerConnection, First);

	Engine.RunUntilIdle();
	EXPECT_EQ(Find(TEXT("forged")), nullptr);
	EXPECT_TRUE(Player->SessionToken.IsEmpty());
}

TEST_F(SessionGate, DropsAnswersForPlayersAndWorldsThatAreGone)
{
	Join(TEXT("forged"))->Destroy();
	World->Tick(0);
	// The newcomer has the same name but a valid token, so a late 404 that was matched by name
	// would hit the wrong player.
	World->Join(TEXT("forged"), TEXT("?token=valid"));
	AwaitAnswers();
	ASSERT_NE(Find(TEXT("forged")), nullptr) << "the answer for a player who had left removed the next of that name";

	Join(TEXT("valid"));
	// The world ends with the third check still pending. The count below shows that its request
	// was sent all the same.
	World.reset();
	Engine.RunUntilIdle();
	EXPECT_EQ(Backend.Requests().size(), 3u);
}

TEST_F(SessionGate, DoesNothingWithoutAuthority)
{
	Join(TEXT("silent"));
	ABasePlayerController& Copy = Client(TEXT("silent"));
	Copy.KickOrNotAfterResponse(404, TEXT("5"));
	EXPECT_EQ(Copy.GlobalScore, 0);
	EXPECT_EQ(ToUtf8(Copy.SessionToken), "silent");

	// Without authority the game mode must neither read the command line in BeginPlay nor start a
	// check, though the join itself succeeds.
	GameMode().Role = ROLE_AutonomousProxy;
	FCommandLine::Set(TEXT("-instanceid=a"));
	World->BeginPlay();
	EXPECT_TRUE(GameMode().InstanceID.IsEmpty());
	EXPECT_EQ(Join(TEXT("forged"))->ServerConnection, nullptr);
}

TEST_F(SessionGate, RefusesAJoinWhoseControllerCannotBeChecked)
{
	GameMode().PlayerControllerClass = APlayerController::StaticClass();
	EXPECT_FALSE(World->Join(TEXT("p"), TEXT("?token=valid")).IsEmpty());
	EXPECT_EQ(World->GetNetDriver().FindPlayer(TEXT("p")), nullptr);

	GameMode().PlayerControllerClass = nullptr;
	EXPECT_EQ(ToUtf8(World->Join(TEXT("p"), TEXT("?token=valid"))), "The player has no controller");
}

TEST_F(SessionGate, StartsTheCheckAlsoWhenTheBaseClassRefuses)
{
	// Thirteen characters longer than the limit, with the token in front so that it can still be
	// read.
	const FString Options = FString(u"?token=valid?" + std::u16string(AGameMode::MaxOptionsLength, u'x'));
	EXPECT_EQ(ToUtf8(World->Join(TEXT("p"), Options)), "The join options are too long");
	AwaitAnswers();
	EXPECT_EQ(Backend.Requests().size(), 1u);
}

TEST_F(SessionGate, GetsAVerdictOnTheLongestTokenThatItAdmits)
{
	std::u16string Options = u"?token=";
	Options.resize(AGameMode::MaxOptionsLength, u'\1');
	EXPECT_EQ(ToUtf8(World->Join(TEXT("p"), FString(Options))), "");
	AwaitAnswers();
	EXPECT_EQ(Find(TEXT("p")), nullptr);
}

TEST_F(SessionGate, RemovesAPlayerForWhomNoConnectionCanBeSpawned)
{
	ABasePlayerController* Player = Join(TEXT("silent"));
	// A world that is being torn down spawns no connection, so no answer can ever come. The player
	// has to go at once, without a run of the engine.
	World->BeginTearingDown();
	Player->ValidateSessionToken(Player->SessionToken);

	EXPECT_EQ(Find(TEXT("silent")), nullptr);
	EXPECT_TRUE(Player->SessionToken.IsEmpty());
}

TEST_F(SessionGate, ListsScoreThenTokenForReplicationOnce)
{
	UClass& Class = *ABasePlayerController::StaticClass();
	TArray<FLifetimeProperty> List;
	Cast<AActor>(Class.GetDefaultObject())->GetLifetimeReplicatedProps(List);
	// The second call gets the same list and must not add its entries again.
	Cast<AActor>(Class.GetDefaultObject())->GetLifetimeReplicatedProps(List);

	std::string Names;
	for (const FLifetimeProperty& Entry : List)
	{
		Names += ToUtf8(Class.Properties[Entry.RepIndex].Name) + " ";
	}
	EXPECT_EQ(Names, "PlayerName GlobalScore SessionToken ");
}

TEST_F(SessionGate, TakesTheInstanceIdentifierFromTheCommandLine)
{
	// The name counts in any case but only as a whole. The value ends at a space or comma unless
	// quotes enclose it, and equals signs within it are dropped, so "e=u==1" gives eu1.
	const std::pair<const char*, const char*> Cases[] = {
		{"-log -instanceid=eu-1 -port=7", "eu-1"},
		{"-INSTANCEID  eu-1,more", "eu-1"},
		{"-instanceid=\"e=u==1\"", "eu1"},
		{"\"-instanceid=eu 1\" -log", "eu 1"},
		{"-instanceid= -log", ""},
		{"-myinstanceid=x", ""},
	};
	for (const auto& [CommandLine, InstanceID] : Cases)
	{
		FCommandLine::Set(FromUtf8(CommandLine));
		// The identifier is read in BeginPlay, so each command line is set first and then gets a
		// new world.
		World.emplace(AGameModeWithAuth::StaticClass());
		World->BeginPlay();
		EXPECT_EQ(ToUtf8(GameMode().InstanceID), InstanceID) << CommandLine;
	}
}
}
