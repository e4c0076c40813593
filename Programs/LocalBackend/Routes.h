#pragma once

#include <string>

namespace httplib
{
class Server;
}

/** Makes the server an account backend for clients that bring ApiToken. The server owns the accounts. */
void AddRoutes(httplib::Server& Server, const std::string& ApiToken);
