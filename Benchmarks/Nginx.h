#pragma once

#include "Child.h"

#include <optional>
#include <string>

/** Owns a TLS server on loopback that passes every session check. Its files go into the working directory. */
class FNginx
{
public:
	/** The score that it gives every player. */
	static constexpr int Score = 150;

	/** The system's trusted certificates and the server's, so that a client has as much to parse as in real use. */
	static constexpr char CaFile[] = "Bundle.pem";

	FNginx();

	const std::string& BaseUrl() const { return Url; }

	/** Below this address, each answer takes SlowMilliseconds. */
	std::string SlowBaseUrl() const { return Url + "slow/"; }
	static constexpr int SlowMilliseconds = 200;

private:
	std::string Url;
	std::optional<FChild> Process;
};
