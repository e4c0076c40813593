/*
 * Checks how objects are created, cast, called by name, collected, notified by events and loaded
 * from archives. For the event tests Bind makes handlers that append to Calls, so the order and
 * number of calls can be compared as one list. MarkPendingKill and CollectGarbage are separate
 * steps, and some tests look at what holds between them.
 */
#include "EngineScope.h"
#include "ObjectFixtures.h"
#include "PropertyArchive.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

class Objects : public testing::Test
{
protected:
	/** Binds a new object that notes its name and its arguments when called, and then does Then. */
	UProbe* Bind(
		UProbe* Owner, const std::string& Name, const std::function<void(UProbe*)>& Then = [](UProbe*) {})
	{
		UProbe* Handler = NewObject<USubProbe>();
		// Captures by value, because the handler is called long after Bind has returned.
		Handler->OnHandle = [=, this](int32 Amount, const FString& Label)
		{
			Calls.push_back(Name + " " + std::to_string(Amount) + " " + ToUtf8(Label));
			Then(Handler);
		};
		Owner->OnScored.AddDynamic(Handler, &UProbe::Handle);
		return Handler;
	}

	FEngineScope Engine;
	std::vector<std::string> Calls;
};

TEST_F(Objects, StartZeroFilledInMemoryThatWasUsedBefore)
{
	// The first object may get memory that happens to be zero. Later rounds follow a collection,
	// so they can get the memory that was filled below.
	for (int Round = 0; Round < 10; ++Round)
	{
		UProbe* Probe = NewObject<UProbe>();
		ASSERT_EQ(Probe->Number, 0);
		ASSERT_EQ(Probe->Other, nullptr);
		Probe->Number = -1;
		Probe->Other = Cast<UProbe>(UProbe::StaticClass()->GetDefaultObject());
		Probe->MarkPendingKill();
		CollectGarbage();
	}
}

TEST_F(Objects, CastToTheirClassAndItsBasesOnly)
{
	UObject* Derived = NewObject<USubProbe>();
	EXPECT_EQ(Cast<UProbe>(Derived), Derived);
	EXPECT_EQ(Cast<USubProbe>(NewObject<UProbe>()), nullptr);
	EXPECT_EQ(Cast<UProbe>(nullptr), nullptr);
}

TEST_F(Objects, AreCalledByNameWithAParameterBlock)
{
	UProbe* Probe = NewObject<USubProbe>();
	Probe->Number = 100;
	const UFunction* Function = Probe->FindFunction(TEXT("Describe"));
	ASSERT_NE(Function, nullptr);

	const FParameterBlock Block(*Function);
	Function->FindProperty(TEXT("First"))->ValueIn<int32>(Block.Get()) = 7;
	Function->FindProperty(TEXT("Second"))->ValueIn<int32>(Block.Get()) = 2;
	// Refers into the block, so the change that the function makes to its reference parameter can
	// be read afterwards. The result is 100 + 7 - 2 = 105 with the changed unit.
	FString& Unit = Function->FindProperty(TEXT("Unit"))->ValueIn<FString>(Block.Get()) = TEXT("point");
	Probe->ProcessEvent(Function, Block.Get());

	EXPECT_EQ(ToUtf8(Function->FindProperty(TEXT("ReturnValue"))->ValueIn<FString>(Block.Get())), "105 points");
	EXPECT_EQ(ToUtf8(Unit), "points");
}

TEST_F(Objects, LeaveNoReferenceOrHandleBehind)
{
	UProbe* Holder = NewObject<USubProbe>();
	UProbe* Doomed = NewObject<USubProbe>();
	UProbe* Kept = NewObject<UProbe>();
	Holder->Other = Doomed;
	Holder->Others = {Kept, Doomed};
	Kept->Other = Holder;
	const TWeakObjectPtr<UProbe> Handle = Doomed;

	Doomed->MarkPendingKill();
	EXPECT_EQ(Handle.Get(), nullptr);
	CollectGarbage();
	// Meant to fill the freed slot, so a handle that knew only the slot would find this object.
	NewObject<USubProbe>();

	EXPECT_EQ(Handle.GetEvenIfPendingKill(), nullptr) << "the reuse of its slot revived the handle";
	EXPECT_EQ(Holder->Other, nullptr);
	// The array keeps its length; the entry of the collected object becomes null.
	EXPECT_EQ(Holder->Others, (TArray<UObject*>{Kept, nullptr}));
	EXPECT_EQ(Kept->Other, Holder);
}

TEST_F(Objects, EventsCallLiveHandlersInOrder)
{
	UProbe* Owner = NewObject<UProbe>();
	UProbe* Twice = Bind(Owner, "twice");
	UProbe* Freed = Bind(Owner, "freed");
	UProbe* Destroyed = Bind(Owner, "destroyed");
	Owner->OnScored.Add(Twice, TEXT("NoSuchFunction"));
	Bind(Owner, "once");
	Owner->OnScored.AddDynamic(Twice, &UProbe::Handle);
	Freed->MarkPendingKill();
	CollectGarbage();
	Destroyed->MarkPendingKill();

	Owner->OnScored.Broadcast(3, TEXT("goal"));
	// The handler that was bound twice is called twice, each time at its own place. The collected
	// one, the one marked for killing and the unknown function name are passed over.
	EXPECT_THAT(Calls, ElementsAre("twice 3 goal", "once 3 goal", "twice 3 goal"));
}

TEST_F(Objects, HandlersMayBindAndDestroyDuringABroadcast)
{
	UProbe* Owner = NewObject<UProbe>();
	// Captured by reference below, since it gets its value only after the first handler is bound.
	UProbe* Victim = nullptr;
	Bind(Owner, "first",
		[&](UProbe* Self)
		{
			Self->MarkPendingKill();
			Victim->MarkPendingKill();
			Bind(Owner, "late");
		});
	Victim = Bind(Owner, "victim");
	Bind(Owner, "second", [&](UProbe*) { Owner->MarkPendingKill(); });
	Bind(Owner, "third");

	// The first round skips the victim, killed before its turn, and does not yet reach "late",
	// bound during the round. The second round reaches "late" at the end, and it takes place
	// although the owner has been marked for killing.
	Owner->OnScored.Broadcast(1, TEXT("a"));
	Owner->OnScored.Broadcast(2, TEXT("b"));
	EXPECT_THAT(Calls, ElementsAre("first 1 a", "second 1 a", "third 1 a", "second 2 b", "third 2 b", "late 2 b"));
}

TEST_F(Objects, LoadOnlyWholeArchivesOfTheirOwnClass)
{
	UProbe* Saved = NewObject<UProbe>();
	Saved->Number = -5;
	Saved->Text = FString(FStringView(u"a\0\uFFFF", 3));
	const std::string Archive = SaveProperties(*Saved);

	UProbe* Loaded = NewObject<UProbe>();
	for (size_t Index = 0; Index < Archive.size(); ++Index)
	{
		std::string Corrupt = Archive;
		// Flips the highest and the lowest bit of one byte, so each byte in turn has to be covered
		// by some check. The next attempt cuts the archive off at the same place.
		Corrupt[Index] ^= '\x81';
		EXPECT_FALSE(LoadProperties(*Loaded, Corrupt)) << Index;
		EXPECT_FALSE(LoadProperties(*Loaded, Archive.substr(0, Index))) << Index;
	}
	EXPECT_FALSE(LoadProperties(*Loaded, Archive + "x"));
	EXPECT_FALSE(LoadProperties(*NewObject<USubProbe>(), Archive));
	// Still zero after all the refused archives, so none of them was stored even in part.
	EXPECT_EQ(Loaded->Number, 0);

	ASSERT_TRUE(LoadProperties(*Loaded, Archive));
	EXPECT_EQ(Loaded->Number, -5);
	EXPECT_EQ(Loaded->Text, Saved->Text);
}
}
