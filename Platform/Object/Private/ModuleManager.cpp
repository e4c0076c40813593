#include "ModuleManager.h"

#include "ObjectSystem.h"

TCHAR GInternalGameName[64] = {};

namespace
{
struct FLinkedModule
{
	FString Name;
	std::unique_ptr<IModuleInterface> (*Create)();
	bool bPrimary;
};

struct FLoadedModule
{
	FString Name;
	std::unique_ptr<IModuleInterface> Object;
};

/** Made on first use, which is during the static initialisation of other sources. */
std::vector<FLinkedModule>& LinkedModules()
{
	static std::vector<FLinkedModule> Modules;
	return Modules;
}

std::vector<FLoadedModule> LoadedModules;
}

FModuleRegistrant::FModuleRegistrant(
	const TCHAR* Name, std::unique_ptr<IModuleInterface> (*Create)(), const TCHAR* GameName)
{
	LinkedModules().push_back({Name, Create, GameName != nullptr});
	if (GameName)
	{
		FStringView(GameName).copy(GInternalGameName, std::size(GInternalGameName) - 1);
	}
}

IModuleInterface& FModuleManager::LoadModule(FStringView Name)
{
	if (const FLoadedModule* Loaded = FindByName(LoadedModules, Name))
	{
		return *Loaded->Object;
	}

	const FLinkedModule* Linked = FindByName(LinkedModules(), Name);
	checkf(Linked, "no module of that name is linked in");
	LoadedModules.push_back({Linked->Name, Linked->Create()});
	IModuleInterface& Module = *LoadedModules.back().Object;
	Module.StartupModule();
	return Module;
}

void FModuleManager::UnloadModules()
{
	while (!LoadedModules.empty())
	{
		LoadedModules.back().Object->ShutdownModule();
		LoadedModules.pop_back();
	}
}

void LoadPrimaryGameModule()
{
	for (const FLinkedModule& Module : LinkedModules())
	{
		if (Module.bPrimary)
		{
			FModuleManager::LoadModule(Module.Name);
		}
	}
}
