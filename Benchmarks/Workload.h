#pragma once

#include <string>

// What the host and the floor both send. The server checks none of it, so only the sizes are true to life.

inline const std::string ApiToken(40, '0');

inline std::string SessionTokenOf(int Player)
{
	const std::string Digits = std::to_string(Player);
	return std::string(40 - Digits.size(), 'a') + Digits;
}
