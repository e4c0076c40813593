#pragma once

/**
 * The engine runs while one of these exists. Set the command line and load the settings first: default objects and
 * modules read them. Its end frees every object and unloads every module.
 */
class FEngineScope
{
public:
	FEngineScope();
	FEngineScope(const FEngineScope&) = delete;
	FEngineScope& operator=(const FEngineScope&) = delete;
	~FEngineScope();
};
