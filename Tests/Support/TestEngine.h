#pragma once

#include "EngineScope.h"
#include "TempFolder.h"
#include "TlsPeer.h"

#include <functional>
#include <optional>
#include <string>

/** A running engine whose settings point at a backend. There can be one at a time. */
class FTestEngine
{
public:
	/** MoreSettings are appended to the file, whose last section is [HTTP]. */
	explicit FTestEngine(const FTlsPeer& Peer, const std::string& MoreSettings = "");
	FTestEngine(const std::string& BaseUrl, const std::string& CaFile, const std::string& MoreSettings = "");

	const std::string& ApiToken() const { return Token; }
	const std::string& ConfigFile() const { return ConfigPath; }

	/** Both tick the HTTP service, and fail the test if the deadline passes first. */
	void RunUntilIdle();
	void RunUntil(const std::function<bool()>& IsDone);

private:
	FTempFolder Folder;
	std::string Token;
	std::string ConfigPath;
	std::optional<FEngineScope> Scope;
};
