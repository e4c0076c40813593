/*
 * Tests a world's frame, the lifetime of its actors, and how players join, leave and replicate,
 * then the parsing of join options. The fixture gives each test a fresh engine and world whose
 * players get an AScoringController. Tests change the server's controller, tick the world, and
 * read the result from the client copy or from the count of live instances.
 */
#include "Engine/World.h"
#include "EngineScope.h"
#include "Kismet/GameplayStatics.h"
#include "WorldFixtures.h"

#include <gtest/gtest.h>

namespace
{
class Worlds : public testing::Test
{
protected:
	Worlds() { World.GetAuthGameMode()->PlayerControllerClass = AScoringController::StaticClass(); }

	AScoringController* Join(const FString& Name, const FString& Options = FString())
	{
		World.Join(Name, Options);
		// A refused join leaves no player to find, so the helper then gives null.
		return Cast<AScoringController>(World.GetNetDriver().FindPlayer(Name));
	}

	static AScoringController& Client(const AScoringController* Controller)
	{
		return *Cast<AScoringController>(Controller->GetClientCopy());
	}

	/** Without the default object. */
	static size_t CountControllers() { return AScoringController::StaticClass()->Instances.size() - 1; }

	// Declared before World, so that the world is destroyed while the engine still runs.
	FEngineScope Engine;
	UWorld World;
};

TEST_F(Worlds, TickComponentsThatCanTickFromBeginPlayUntilTheirActorGoes)
{
	AActor* Actor = World.SpawnActor<AActor>();
	UClock* Still = Cast<UClock>(Actor->AddComponent(UClock::StaticClass()));
	UClock* Running = Cast<UClock>(Actor->AddComponent(UClock::StaticClass()));
	Running->PrimaryComponentTick.bCanEverTick = true;

	World.Tick(1);
	EXPECT_FALSE(Actor->HasActorBegunPlay());
	World.BeginPlay();
	World.Tick(2);
	World.Tick(4);
	// 2 + 4: the tick of 1 came before BeginPlay and doesn't count.
	EXPECT_EQ(Running->Elapsed, 6);
	EXPECT_EQ(Still->Elapsed, 0);
	EXPECT_TRUE(World.SpawnActor<AActor>()->HasActorBegunPlay());

	// Destroy only marks the component, and the next tick frees it. GetEvenIfPendingKill tells
	// these two states apart.
	const FWeakObjectPtr Component = Running;
	Actor->Destroy();
	EXPECT_NE(Component.GetEvenIfPendingKill(), nullptr) << "freed in the middle of a frame";
	World.Tick(1);
	EXPECT_EQ(Component.GetEvenIfPendingKill(), nullptr);
}

TEST_F(Worlds, FreeEverythingWhenTheyEnd)
{
	{
		UWorld Other;
		Other.GetAuthGameMode()->PlayerControllerClass = AScoringController::StaticClass();
		for (const TCHAR* Name : {TEXT("a"), TEXT("b"), TEXT("c")})
		{
			Other.Join(Name, FString());
		}
		Other.GetNetDriver().FindPlayer(TEXT("a"))->Destroy();
		// Three players, each with a server controller and a client copy. The destroyed one still
		// counts, because no tick has followed.
		EXPECT_EQ(CountControllers(), 6u);
	}
	EXPECT_EQ(CountControllers(), 0u);
}

TEST_F(Worlds, KeepNothingOfRefusedOrRemovedPlayers)
{
	EXPECT_EQ(Join(TEXT("refused"), FString(std::u16string(AGameMode::MaxOptionsLength + 1, u'x'))), nullptr);

	AScoringController* Player = Join(TEXT("p"));
	// Join reports a refusal as a non-empty string; here the name is already taken.
	EXPECT_FALSE(World.Join(TEXT("p"), FString()).IsEmpty());
	EXPECT_FALSE(Client(Player).Destroy()) << "a client has no authority";
	EXPECT_TRUE(Player->Destroy());
	EXPECT_EQ(World.GetNetDriver().FindPlayer(TEXT("p")), nullptr);
	World.Tick(0);
	// The tick has freed the server's controller and its client copy alike.
	EXPECT_EQ(CountControllers(), 0u);
	EXPECT_NE(Join(TEXT("p")), nullptr);
	World.Tick(0);
}

TEST_F(Worlds, KnowARenamedPlayerByTheNameOfTheJoin)
{
	AScoringController* Renamed = Join(TEXT("a"));
	const AScoringController* Other = Join(TEXT("b"));
	// Takes the other player's name, so that a lookup or removal by PlayerName would hit the wrong
	// controller.
	Renamed->PlayerName = TEXT("b");
	EXPECT_EQ(World.GetNetDriver().FindPlayer(TEXT("a")), Renamed);

	Renamed->Destroy();
	World.Tick(0);
	EXPECT_EQ(World.GetNetDriver().FindPlayer(TEXT("a")), nullptr);
	EXPECT_EQ(World.GetNetDriver().FindPlayer(TEXT("b")), Other);
}

TEST_F(Worlds, KeepNothingOfAnActorThatDestroysItselfInItsConstructor)
{
	EXPECT_EQ(World.SpawnActor<AFleeting>(), nullptr);
	// An ordinary actor spawned next shows that the world still ticks and begins play after the
	// failed spawn.
	const TWeakObjectPtr<AActor> Later = World.SpawnActor<AActor>();
	World.Tick(0);
	World.BeginPlay();
	EXPECT_TRUE(Later.Get()->HasActorBegunPlay());
	// The default object runs the same constructor, so it is gone too.
	EXPECT_EQ(AFleeting::StaticClass()->GetDefaultObject(), nullptr);
}

TEST_F(Worlds, ReplicateExactlyTheListedPropertiesToTheirOwner)
{
	AScoringController* First = Join(TEXT("first"));
	AScoringController* Second = Join(TEXT("second"));
	First->Listed = First->Unlisted = 1;
	Second->Listed = 2;
	World.Tick(0);

	EXPECT_EQ(Client(First).Listed, 1);
	// Still 0, although the server's value is 1.
	EXPECT_EQ(Client(First).Unlisted, 0);
	EXPECT_EQ(Client(Second).Listed, 2);
}

TEST_F(Worlds, SpendAFrameOnCalledControllersAndOnlyAFewOthers)
{
	std::vector<AScoringController*> Crowd;
	for (int32 Index = 0; Index < 160; ++Index)
	{
		Crowd.push_back(Join(FString::Printf(TEXT("p%d"), Index)));
		Crowd.back()->Listed = 1;
	}
	// Listed is 0 on a client copy until its first update, and the server's values are 1 or -1, so
	// anything but 0 means updated.
	const auto CountUpdated = [&]
	{ return std::count_if(Crowd.begin(), Crowd.end(), [](auto* Player) { return Client(Player).Listed != 0; }); };

	// Calls the last controller, which would otherwise wait longest if turns go in order of
	// joining.
	Crowd.back()->ProcessEvent(Crowd.back()->FindFunction(TEXT("Score")), nullptr);
	World.Tick(0);
	EXPECT_EQ(Client(Crowd.back()).Listed, -1);
	// The called controller comes on top of the frame's regular turns.
	EXPECT_EQ(CountUpdated(), FNetDriver::TurnsPerFrame + 1);

	// Starts at 1 because the tick above was the first frame. In all, 160 / TurnsPerFrame frames
	// run, enough for one turn each.
	for (size_t Frame = 1; Frame < Crowd.size() / FNetDriver::TurnsPerFrame; ++Frame)
	{
		World.Tick(0);
	}
	EXPECT_EQ(CountUpdated(), 160);
}

TEST(JoinOptions, MatchTheFirstWholeNameInAnyCase)
{
	// A value runs to the next question mark, so it may hold "=" and spaces. The first whole name
	// decides even without a value: "?token?token=second" gives an empty string, not "second".
	// Longer names such as "mytoken" and "token2", or "token" inside another option's value, don't
	// match.
	const std::pair<const char*, const char*> Cases[] = {
		{"?Name=x?token=abc?More=y", "abc"},
		{"?TOKEN=a=b c", "a=b c"},
		{"?token=first?token=second", "first"},
		{"?token?token=second", ""},
		{"?mytoken=a?token2=b?Name=token=c", ""},
		{"??token=abc?", "abc"},
		{"", ""},
	};
	for (const auto& [Options, Token] : Cases)
	{
		EXPECT_EQ(ToUtf8(UGameplayStatics::ParseOption(FromUtf8(Options), TEXT("token"))), Token) << Options;
	}
}
}
