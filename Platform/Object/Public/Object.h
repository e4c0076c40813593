#pragma once

#include "Reflection.h"

/** Tells the constructors of a new object what is being made. */
struct FObjectInitializer
{
	UClass* Class;

	/** That of the construction in progress. */
	static const FObjectInitializer& Get();
};

/**
 * The base of all reflected classes. The object system owns every object: NewObject makes one, MarkPendingKill
 * destroys it, and its memory stays valid until CollectGarbage runs between frames. Game thread only.
 */
class UObject
{
public:
	explicit UObject(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;
	virtual ~UObject();

	static UClass* StaticClass();
	UClass* GetClass() const { return Class; }

	void MarkPendingKill();
	bool IsPendingKill() const { return bPendingKill; }

	virtual const UFunction* FindFunction(FStringView Name) const;

	/** Calls a reflected function of this object with a block laid out as its parameters are. */
	virtual void ProcessEvent(const UFunction* Function, void* Parameters);

private:
	friend class FWeakObjectPtr;

	UClass* const Class;
	const uint32 Slot;
	uint32 IndexInClass;
	bool bPendingKill = false;
};

/** Constructs an object in zero-filled memory. Null if the class is abstract. */
UObject* NewObject(UClass* Class);

/** Null also if the class is missing or no T. */
template <typename T>
T* NewObject(UClass* Class = T::StaticClass())
{
	return Class && Class->IsChildOf(T::StaticClass()) ? static_cast<T*>(NewObject(Class)) : nullptr;
}

/** The object if it is a T, else null. */
template <typename T>
T* Cast(UObject* Object)
{
	return Object && Object->GetClass()->IsChildOf(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
}

/** Frees the destroyed objects and nulls the reflected references to them. Never called from inside a handler. */
void CollectGarbage();

/** Refers to an object without keeping it alive; null from the moment the object is destroyed. */
class FWeakObjectPtr
{
public:
	FWeakObjectPtr(const UObject* Object = nullptr);

	UObject* Get() const;

	/** Null only once the object has been freed. */
	UObject* GetEvenIfPendingKill() const;

private:
	uint32 Slot = 0;
	/** Tells the object from later users of its slot. No object has 0. */
	uint64 Serial = 0;
};

template <typename T>
class TWeakObjectPtr : public FWeakObjectPtr
{
public:
	TWeakObjectPtr(const T* Object = nullptr) : FWeakObjectPtr(Object) {}

	T* Get() const { return static_cast<T*>(FWeakObjectPtr::Get()); }
};
