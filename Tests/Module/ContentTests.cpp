/*
 * Checks three small pieces of content through the object system: a component class that can be
 * added to an actor and ticks, a library function called by its name, and an array property that
 * survives saving and loading.
 */
#include "Camera.h"
#include "Engine/World.h"
#include "EngineScope.h"
#include "LibYarvBP.h"
#include "MeshTeamMaterialIndices.h"
#include "PlatformProcess.h"
#include "PropertyArchive.h"

#include <gtest/gtest.h>

namespace
{
class Content : public testing::Test
{
	FEngineScope Engine;
};

TEST_F(Content, CanAddATickingCameraButNotItsAbstractBase)
{
	UWorld World;
	World.BeginPlay();
	AActor* Actor = World.SpawnActor<AActor>();
	EXPECT_EQ(Actor->AddComponent(UActorComponent::StaticClass()), nullptr);

	const UActorComponent* Camera = Actor->AddComponent(UCamera::StaticClass());
	World.Tick(0);
	EXPECT_TRUE(Camera->HasBegunPlay());
	EXPECT_TRUE(Camera->PrimaryComponentTick.bCanEverTick);
}

TEST_F(Content, GetsTheTemporaryDirectoryByName)
{
	// A static function has no instance of its own to be called on, so the default object of the
	// class serves as one.
	UObject* Library = ULibYarvBP::StaticClass()->GetDefaultObject();
	const UFunction* Function = Library->FindFunction(TEXT("GetLocalAppDataPath"));
	const FParameterBlock Block(*Function);
	Library->ProcessEvent(Function, Block.Get());
	EXPECT_EQ(
		Function->FindProperty(TEXT("ReturnValue"))->ValueIn<FString>(Block.Get()), FPlatformProcess::UserTempDir());
}

TEST_F(Content, GetsMaterialIndicesBackAsStored)
{
	auto* Saved = NewObject<UMeshTeamMaterialIndices>();
	auto* Loaded = NewObject<UMeshTeamMaterialIndices>();
	Saved->MaterialIDArray = {3, -1, 3, INT32_MIN, 0};
	// Holds another value first, so loading has to replace the array and not append to it.
	Loaded->MaterialIDArray = {9};

	ASSERT_TRUE(LoadProperties(*Loaded, SaveProperties(*Saved)));
	EXPECT_EQ(Loaded->MaterialIDArray, Saved->MaterialIDArray);
}
}
