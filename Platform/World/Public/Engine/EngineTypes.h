#pragma once

#include "CoreTypes.h"

enum ENetRole : uint8
{
	/** A client's copy of its own controller. */
	ROLE_AutonomousProxy,
	ROLE_Authority
};

enum ELevelTick
{
	LEVELTICK_All
};

enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn
};

struct FTickFunction
{
	bool bCanEverTick = false;
};

struct FActorComponentTickFunction : FTickFunction
{
};

struct FVector
{
	FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}

	float X, Y, Z;
};

struct FRotator
{
	FRotator(float InPitch, float InYaw, float InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}

	float Pitch, Yaw, Roll;
};

struct FActorSpawnParameters
{
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
};
