/*
 * Gives the object tests a class with an event, properties of several kinds and functions to call
 * by name, and a subclass for checks on inheritance.
 */
#pragma once

#include <functional>

#include "ObjectFixtures.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FScoredDelegate, int32, Points, FString, Reason);

UCLASS()
class UProbe : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable)
	FScoredDelegate OnScored;

	UPROPERTY()
	int32 Number;

	UPROPERTY()
	FString Text;

	UPROPERTY()
	UProbe* Other;

	UPROPERTY()
	TArray<UObject*> Others;

	UFUNCTION()
	void Handle(int32 Amount, FString Label) { OnHandle(Amount, Label); }

	UFUNCTION()
	FString Describe(int32 First, int32 Second, FString& Unit)
	{
		Unit += TEXT("s");
		return FString::Printf(TEXT("%d %s"), Number + First - Second, *Unit);
	}

	/* Decides what Handle does. It must be set before Handle runs, as calling an empty
	   std::function throws. */
	std::function<void(int32, const FString&)> OnHandle;
};

UCLASS()
class USubProbe : public UProbe
{
	GENERATED_BODY()
};
