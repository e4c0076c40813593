#include "EngineScope.h"

#include "ModuleManager.h"
#include "ObjectSystem.h"

FEngineScope::FEngineScope()
{
	ProcessRegistrations();
	LoadPrimaryGameModule();
	CreateDefaultObjects();
}

FEngineScope::~FEngineScope()
{
	DestroyAllObjects();
	FModuleManager::UnloadModules();
}
