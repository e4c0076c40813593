#pragma once

#include "Text.h"

#include <memory>

/** The object that stands for a loaded module. */
class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	virtual void StartupModule() {}
	virtual void ShutdownModule() {}
	virtual bool IsGameModule() const { return false; }
};

/** A game module with no start-up or shut-down work. */
class FDefaultGameModuleImpl : public IModuleInterface
{
public:
	bool IsGameModule() const override { return true; }
};

/** Knows the modules that are linked in, and owns those that are loaded. Game thread only. */
struct FModuleManager
{
	/** Loads the module on first use. It must be linked in. */
	static IModuleInterface& LoadModule(FStringView Name);

	template <typename T>
	static T& LoadModuleChecked(FStringView Name)
	{
		return static_cast<T&>(LoadModule(Name));
	}

	/** The last loaded goes first. */
	static void UnloadModules();
};

/** Registers a module during static initialisation. */
struct FModuleRegistrant
{
	FModuleRegistrant(
		const TCHAR* Name, std::unique_ptr<IModuleInterface> (*Create)(), const TCHAR* GameName = nullptr);

	template <typename T>
	static std::unique_ptr<IModuleInterface> Create()
	{
		return std::make_unique<T>();
	}
};

/** Given by the primary game module; empty in a program without one. */
extern TCHAR GInternalGameName[64];

// The priority puts a module before its reflected types, whatever the order of linking.
#define REGISTER_MODULE(Class, Name, GameName) \
	[[gnu::init_priority(200)]] static const FModuleRegistrant Name##Registrant( \
		TEXT("") #Name, &FModuleRegistrant::Create<Class>, GameName)

#define IMPLEMENT_MODULE(Class, Name) REGISTER_MODULE(Class, Name, nullptr);

#define IMPLEMENT_PRIMARY_GAME_MODULE(Class, Name, GameName) \
	static_assert(sizeof(TEXT(GameName)) <= sizeof(GInternalGameName), "the game's name is too long"); \
	REGISTER_MODULE(Class, Name, TEXT(GameName));
