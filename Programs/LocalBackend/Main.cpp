/*
 * Runs an HTTPS account server on loopback for as long as standard input stays open. Run makes a
 * new API token and certificate, binds a free port and only then writes the files, since Game.ini
 * holds the address. The "ready" line follows both files, so a program that waits for it can read
 * them and connect at once. A failure is thrown up to main, which prints it and gives status 1.
 */
#include "Accounts.h"
#include "Certificate.h"
#include "Handles.h"
#include "Routes.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <limits>
#include <sys/stat.h>

namespace
{
constexpr char Usage[] = R"(Usage: KestravaneLocalBackend FOLDER
An account backend on loopback, with its accounts in memory. Writes Game.ini and Certificate.pem into FOLDER,
prints "ready" and its address, and serves until its standard input closes.
)";

// A connection holds a thread for as long as it stays open, and one host opens up to 64.
constexpr size_t Threads = 128;

bool UseCertificate(SSL_CTX& Context, const FCertificate& Certificate)
{
	// Both PEM blocks share one buffer, and each read goes on where the last one stopped, so the
	// certificate must come before the key.
	const std::string Pem = Certificate.CertificatePem + Certificate.KeyPem;
	const THandle<BIO, BIO_free> Memory(BIO_new_mem_buf(Pem.c_str(), -1));
	const THandle<X509, X509_free> Public(PEM_read_bio_X509(Memory.get(), nullptr, nullptr, nullptr));
	const THandle<EVP_PKEY, EVP_PKEY_free> Key(PEM_read_bio_PrivateKey(Memory.get(), nullptr, nullptr, nullptr));
	// The context takes its own references, so the handles may release theirs on return.
	return SSL_CTX_use_certificate(&Context, Public.get()) == 1 && SSL_CTX_use_PrivateKey(&Context, Key.get()) == 1;
}

/** Gives the base URL. Connections queue from here on. */
std::string Listen(httplib::Server& Server)
{
	Server.new_task_queue = [] { return new httplib::ThreadPool(Threads); };
	// Keeps the server from closing a connection after a set number of requests.
	Server.set_keep_alive_max_count(std::numeric_limits<size_t>::max());
	Server.set_tcp_nodelay(true);

	int Socket = -1;
	// The hook is given the socket as the library creates it, which is how the second listen below
	// gets hold of it. It refers to a local variable, so it is cleared before this function
	// returns.
	Server.set_socket_options([&Socket](int Created) { Socket = Created; });
	const int Port = Server.bind_to_any_port("127.0.0.1");
	Server.set_socket_options(nullptr);

	// The library's backlog of five would drop most of a burst; listening again raises it.
	if (Port < 0 || listen(Socket, SOMAXCONN) != 0)
	{
		throw std::runtime_error("cannot listen on 127.0.0.1");
	}
	return "https://127.0.0.1:" + std::to_string(Port) + "/";
}

void WritePrivateFile(const std::filesystem::path& Path, const std::string& Content)
{
	// A file that is already there would keep its permissions.
	std::filesystem::remove(Path);
	// Files made from here on, by the whole process, give no access to group or others; Game.ini
	// holds the API token.
	umask(S_IRWXG | S_IRWXO);
	if (!(std::ofstream(Path) << Content << std::flush))
	{
		throw std::runtime_error("cannot write " + Path.string() + "; name a folder that exists and is writable");
	}
}

void ServeUntilInputCloses(httplib::Server& Server)
{
	// The future of std::async waits for its thread when destroyed, so this function returns only
	// after serving has ended and the server is no longer in use.
	const auto Serving = std::async(std::launch::async, [&Server] { Server.listen_after_bind(); });
	// With this count there is no limit, so the call discards input until it closes.
	std::cin.ignore(std::numeric_limits<std::streamsize>::max());

	// A server that has not begun to run would miss the stop.
	while (!Server.is_running() && Serving.wait_for(std::chrono::milliseconds(1)) == std::future_status::timeout)
	{
	}
	Server.stop();
}

void Run(const std::filesystem::path& Folder)
{
	const std::string ApiToken = MakeToken();
	const FCertificate Certificate = MakeCertificate();
	httplib::SSLServer Server([&](SSL_CTX& Context) { return UseCertificate(Context, Certificate); });
	AddRoutes(Server, ApiToken);
	const std::string BaseUrl = Listen(Server);

	const std::string CaFile = Folder / "Certificate.pem";
	WritePrivateFile(CaFile, Certificate.CertificatePem);
	WritePrivateFile(Folder / "Game.ini",
		"[Kestravane.Backend]\nBaseUrl=\"" + BaseUrl + "\"\nApiToken=" + ApiToken + "\n[HTTP]\nCaFile=\"" + CaFile +
			"\"\n");

	std::cout << "ready " << BaseUrl << std::endl;
	ServeUntilInputCloses(Server);
}
}

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 2 || Arguments[1][0] == '-')
	{
		std::cerr << Usage;
		return 2;
	}

	try
	{
		Run(std::filesystem::absolute(Arguments[1]));
		return 0;
	}
	catch (const std::exception& Error)
	{
		std::cerr << "KestravaneLocalBackend: " << Error.what() << '\n';
		return 1;
	}
}
