/*
 * Keeps accounts by email address and opens sessions on them. Signing up and logging in both end
 * in OpenSession, which files a new token with a pointer to the account, and FindBySession follows
 * that pointer back. A std::map leaves its elements in place while others are added, which keeps
 * the pointers valid; erasing an account would leave its sessions dangling.
 */
#include "Accounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace
{
constexpr int HashSize = 32;

// Few, since the hashes never leave the process and every other request waits while one is made.
constexpr int HashRounds = 10'000;

std::string HashPassword(const std::string& Password, const std::string& Salt)
{
	std::array<unsigned char, HashSize> Hash;
	if (!PKCS5_PBKDF2_HMAC(Password.data(), static_cast<int>(Password.size()),
			reinterpret_cast<const unsigned char*>(Salt.data()), static_cast<int>(Salt.size()), HashRounds,
			EVP_sha256(), HashSize, Hash.data()))
	{
		throw std::runtime_error("cannot hash a password");
	}
	return {Hash.begin(), Hash.end()};
}
}

std::string MakeToken()
{
	std::array<unsigned char, 40> Random;
	if (RAND_bytes(Random.data(), Random.size()) != 1)
	{
		throw std::runtime_error("cannot make a token: the system gives no random bytes");
	}

	std::string Token;
	for (const unsigned char Byte : Random)
	{
		// 256 is a multiple of 16, so the digits are equally likely. Each carries 4 random bits,
		// which makes 160 bits in 40 digits.
		Token += "0123456789abcdef"[Byte % 16];
	}
	return Token;
}

std::optional<FSession> FAccounts::SignUp(const std::string& Email, const std::string& Password)
{
	if (ByEmail.contains(Email))
	{
		return std::nullopt;
	}
	const std::string Salt = MakeToken();
	// The right side is evaluated first, so if hashing throws, no empty account is left under the
	// address.
	return OpenSession(ByEmail[Email] = {Salt, HashPassword(Password, Salt)});
}

std::optional<FSession> FAccounts::LogIn(const std::string& Email, const std::string& Password)
{
	const auto Found = ByEmail.find(Email);
	if (Found == ByEmail.end())
	{
		return std::nullopt;
	}

	FAccount& Account = Found->second;
	// The comparison takes the same time wherever the hashes differ.
	if (CRYPTO_memcmp(HashPassword(Password, Account.Salt).data(), Account.PasswordHash.data(), HashSize) != 0)
	{
		return std::nullopt;
	}
	return OpenSession(Account);
}

FAccount* FAccounts::FindBySession(const std::string& Token)
{
	const auto Found = BySession.find(Token);
	return Found == BySession.end() ? nullptr : Found->second;
}

FSession FAccounts::OpenSession(FAccount& Account)
{
	const std::string Token = MakeToken();
	BySession[Token] = &Account;
	return {Token, Account.GlobalScore};
}
