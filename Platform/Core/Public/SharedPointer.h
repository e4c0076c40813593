#pragma once

#include "CoreTypes.h"

#include <memory>
#include <utility>

/** Shares the ownership of an object, or is empty. */
template <typename T>
class TSharedPtr
{
public:
	TSharedPtr() = default;
	explicit TSharedPtr(std::shared_ptr<T> InObject) : Object(std::move(InObject)) {}

	bool IsValid() const { return Object != nullptr; }

	T* operator->() const
	{
		checkf(IsValid(), "an empty shared pointer was dereferenced");
		return Object.get();
	}

private:
	std::shared_ptr<T> Object;
};

/** Shares the ownership of an object and is never empty. */
template <typename T>
class TSharedRef
{
public:
	explicit TSharedRef(std::shared_ptr<T> InObject) : Object(std::move(InObject))
	{
		checkf(Object, "a shared reference needs an object");
	}

	// Declared so that moving copies: a moved-from reference would be empty.
	TSharedRef(const TSharedRef&) = default;
	TSharedRef& operator=(const TSharedRef&) = default;

	T* operator->() const { return Object.get(); }

private:
	std::shared_ptr<T> Object;
};
