#pragma once

#include <map>
#include <optional>
#include <string>

/** Forty lower-case hexadecimal digits that nobody can guess. */
std::string MakeToken();

struct FAccount
{
	std::string Salt;
	std::string PasswordHash;
	std::string GlobalScore = "0.0";
};

struct FSession
{
	std::string Token;
	std::string GlobalScore;
};

/** Owns the accounts and their sessions, in memory. For one thread at a time. */
class FAccounts
{
public:
	/** Gives nothing if the address is taken. */
	std::optional<FSession> SignUp(const std::string& Email, const std::string& Password);

	/** Gives nothing for an unknown address or a wrong password. Earlier sessions of the account stay valid. */
	std::optional<FSession> LogIn(const std::string& Email, const std::string& Password);

	/** Null for an unknown session. */
	FAccount* FindBySession(const std::string& Token);

private:
	FSession OpenSession(FAccount& Account);

	std::map<std::string, FAccount> ByEmail;
	std::map<std::string, FAccount*> BySession;
};
