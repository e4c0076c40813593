/*
 * Answers the backend's HTTP routes with JSON. AddRoutes wraps each operation in a handler, and
 * the handlers share one FBackend, which owns the accounts and the lock around them. A request
 * passes the API token check, the NUL check and the parser before it takes the lock and reaches
 * its operation. An operation refuses by returning an error status or by letting a JSON exception
 * out, which becomes a 400.
 */
#include "Routes.h"

#include "Accounts.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <mutex>

namespace
{
using FJson = nlohmann::json;

struct FAnswer
{
	int Status;
	FJson Body;
};

FAnswer Refusal(int Status, const char* Reason)
{
	return {Status, {{"detail", Reason}}};
}

const FAnswer UnknownSession = Refusal(404, "Unknown session.");

FAnswer Welcome(int Status, const std::string& Email, const FSession& Session)
{
	return {Status, {{"email", Email}, {"token", Session.Token}, {"global_score", Session.GlobalScore}}};
}

// The operations. A member that is missing or of the wrong type throws, which becomes a 400.

FAnswer SignUp(FAccounts& Accounts, const FJson& Body)
{
	const std::string Email = Body.at("email");
	const std::string Password = Body.at("password");
	if (Email.empty() || Password.empty())
	{
		return Refusal(400, "Give an email address and a password.");
	}
	const auto Session = Accounts.SignUp(Email, Password);
	return Session ? Welcome(201, Email, *Session) : Refusal(400, "That email address is taken.");
}

FAnswer LogIn(FAccounts& Accounts, const FJson& Body)
{
	const std::string Email = Body.at("email");
	const auto Session = Accounts.LogIn(Email, Body.at("password"));
	// One answer serves for an unknown address and a wrong password, since the accounts do not
	// tell them apart.
	return Session ? Welcome(200, Email, *Session) : Refusal(401, "Wrong email address or password.");
}

FAnswer FindServer(FAccounts& Accounts, const FJson& Body)
{
	const bool bKnown = Accounts.FindBySession(Body.at("token")) != nullptr;
	return bKnown ? FAnswer{200, {{"public_address", "127.0.0.1:7777"}}} : UnknownSession;
}

FAnswer VerifySession(FAccounts& Accounts, const FJson& Body)
{
	const FAccount* const Account = Accounts.FindBySession(Body.at("token"));
	return Account ? FAnswer{200, {{"global_score", Account->GlobalScore}}} : UnknownSession;
}

FAnswer UpdateUser(FAccounts& Accounts, const FJson& Body)
{
	FAccount* const Account = Accounts.FindBySession(Body.at("token"));
	if (!Account)
	{
		return UnknownSession;
	}
	// A score that is missing or not a text throws before the account changes, so the old one
	// stays. It is kept as text: "12.5" is stored and given back unchanged.
	Body.at("global_score").get_to(Account->GlobalScore);
	return {200, {{"global_score", Account->GlobalScore}}};
}

FAnswer UpdateServer(FAccounts&, const FJson& Body)
{
	// Reading it as a std::string insists on a text. Turned back into JSON, it prints in quotes
	// with its line breaks escaped, so the report stays on one line.
	const FJson Instance = Body.at("instance_id").get<std::string>();
	const int Players = Body.at("users_count");

	// Flushed before the answer goes out, so whoever has the answer can read the line.
	std::cout << "server " << Instance << " reports a player count of " << Players << std::endl;
	return {200, FJson::object()};
}

using FOperation = FAnswer (*)(FAccounts&, const FJson&);

/** What every route does before its own operation. Serves any number of threads, one operation at a time. */
class FBackend
{
public:
	explicit FBackend(const std::string& ApiToken) : Authorization("Token " + ApiToken) {}

	FAnswer Answer(const httplib::Request& Request, FOperation Operation)
	{
		const std::string Given = Request.get_header_value("Authorization");
		// CRYPTO_memcmp needs two buffers of the same length, so the sizes are compared first. Its
		// time does not depend on where the texts differ.
		if (Given.size() != Authorization.size() ||
			CRYPTO_memcmp(Given.data(), Authorization.data(), Given.size()) != 0)
		{
			return Refusal(401, "Wrong API token.");
		}

		// The parser would take a NUL for the end of the text.
		if (Request.body.find('\0') != std::string::npos)
		{
			return Refusal(400, "The body holds a NUL.");
		}

		try
		{
			// Parsing touches nothing shared, so it is done before the lock is taken and a long
			// body does not hold up other requests.
			const FJson Body = FJson::parse(Request.body);
			const std::lock_guard Lock(Mutex);
			// The answer is a copy, so it can be sent after the lock is released. Only JSON
			// exceptions are caught below; others, such as a failure to hash a password, pass on
			// to the caller.
			return Operation(Accounts, Body);
		}
		catch (const FJson::exception&)
		{
			return Refusal(400, "The body is not the JSON object that this route takes.");
		}
	}

private:
	const std::string Authorization;
	std::mutex Mutex;
	FAccounts Accounts;
};
}

void AddRoutes(httplib::Server& Server, const std::string& ApiToken)
{
	// Each handler holds a share of the one backend, which therefore lives on after AddRoutes
	// returns, for as long as the server keeps its routes.
	const auto Serve = [Backend = std::make_shared<FBackend>(ApiToken)](FOperation Operation)
	{
		return [Backend, Operation](const httplib::Request& Request, httplib::Response& Response)
		{
			const FAnswer Answer = Backend->Answer(Request, Operation);
			Response.status = Answer.Status;
			Response.set_content(Answer.Body.dump(), "application/json");
		};
	};

	Server.Post("/v1/users/", Serve(SignUp));
	Server.Post("/v1/users/authenticate/", Serve(LogIn));
	Server.Post("/v1/users/find_server/", Serve(FindServer));
	Server.Post("/v1/users/verify_token/", Serve(VerifySession));
	Server.Put("/v1/users/partial_update/", Serve(UpdateUser));
	Server.Put("/v1/servers/partial_update/", Serve(UpdateServer));
}
