#pragma once

// What the sources of this folder share.

#include "Reflection.h"

/** Works through the queues that static initialisation filled. */
void ProcessRegistrations();

/** Every constructed class, each after its base. */
const std::vector<UClass*>& GetAllClasses();

void LoadPrimaryGameModule();
void CreateDefaultObjects();
void DestroyAllObjects();

template <typename T>
const T* FindByName(const std::vector<T>& Items, FStringView Name)
{
	for (const T& Item : Items)
	{
		if (FStringView(Item.Name) == Name)
		{
			return &Item;
		}
	}
	return nullptr;
}

template <typename T>
T* FindByName(const std::vector<std::unique_ptr<T>>& Items, FStringView Name)
{
	for (const std::unique_ptr<T>& Item : Items)
	{
		if (FStringView(Item->Name) == Name)
		{
			return Item.get();
		}
	}
	return nullptr;
}
