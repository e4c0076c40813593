#include "Kestravane.h"
#include "Camera.h"

UCamera::UCamera()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UCamera::BeginPlay()
{
	Super::BeginPlay();
}

void UCamera::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}
