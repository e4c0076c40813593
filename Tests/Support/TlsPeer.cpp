/*
 * Runs a small TLS server on threads of its own. One thread accepts connections and starts another
 * for each; that one does the handshake, cuts the decrypted bytes into requests, lists each under
 * Mutex, wakes waiters and then calls the handler, which answers through the connection. Arrived
 * and Sockets are shared between these threads and the test, and shutting the sockets down is what
 * ends the threads.
 */
#include "TlsPeer.h"

#include "Certificate.h"
#include "CoreTypes.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>

#include <csignal>

namespace
{
size_t ContentLength(const std::string& Head)
{
	// The leading line break ties the match to the start of a header line. std::stoul skips the
	// space and stops at the next line break, and a missing header counts as 0.
	constexpr std::string_view Name = "\r\nContent-Length:";
	const size_t Place = Head.find(Name);
	return Place == std::string::npos ? 0 : std::stoul(Head.substr(Place + Name.size()));
}

/** Writing to a client that has gone must fail, not end the test. Threads started later inherit this. */
void BlockBrokenPipeSignal()
{
	sigset_t Signals;
	sigemptyset(&Signals);
	sigaddset(&Signals, SIGPIPE);
	pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
}
}

std::string PlainAnswer(int Status, std::string_view Body)
{
	return "HTTP/1.1 " + std::to_string(Status) + " Status\r\nContent-Length: " + std::to_string(Body.size()) +
		"\r\n\r\n" + std::string(Body);
}

bool FPeerConnection::Send(std::string_view Bytes)
{
	// Empty input must skip SSL_write, whose result for zero bytes isn't positive and would mark
	// the connection as ended.
	bOpen = bOpen && (Bytes.empty() || SSL_write(Tls, Bytes.data(), static_cast<int>(Bytes.size())) > 0);
	return bOpen;
}

void FPeerConnection::Stall()
{
	while (ReceiveMore())
	{
	}
}

void FPeerConnection::Close()
{
	// A second call does nothing, nor does one after a failed read or write, when SSL_shutdown
	// must not be called.
	if (std::exchange(bOpen, false))
	{
		SSL_shutdown(Tls);
	}
}

bool FPeerConnection::ReceiveMore()
{
	char Buffer[16384];
	size_t Length = 0;
	bOpen = bOpen && SSL_read_ex(Tls, Buffer, sizeof(Buffer), &Length);
	Received.append(Buffer, Length);
	return bOpen;
}

bool FPeerConnection::ReceiveRequest(FRawRequest& Request)
{
	constexpr std::string_view EndOfHead = "\r\n\r\n";
	while (Received.find(EndOfHead) == std::string::npos)
	{
		if (!ReceiveMore())
		{
			return false;
		}
	}
	Request.Head = Received.substr(0, Received.find(EndOfHead) + EndOfHead.size());

	const size_t BodyLength = ContentLength(Request.Head);
	while (Received.size() < Request.Head.size() + BodyLength)
	{
		if (!ReceiveMore())
		{
			return false;
		}
	}
	Request.Body = Received.substr(Request.Head.size(), BodyLength);
	// One read may bring more than one request. With a head of 40 bytes, a body of 5 and 60
	// received, 15 stay for the next call.
	Received.erase(0, Request.Head.size() + BodyLength);
	return true;
}

FTlsPeer::FTlsPeer(int Status, std::string_view Body)
	: FTlsPeer(
		  [Answer = PlainAnswer(Status, Body)](const FRawRequest&, FPeerConnection& Client) { Client.Send(Answer); })
{
}

FTlsPeer::FTlsPeer(FHandler InHandler, const std::string& SubjectAltName)
	: Handler(std::move(InHandler)), Context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free),
	  Listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
	const FCertificate Certificate = MakeCertificate(SubjectAltName);
	CaPath = Folder.Write("Certificate.pem", Certificate.CertificatePem);
	const std::string KeyPath = Folder.Write("Key.pem", Certificate.KeyPem);
	checkf(Context && SSL_CTX_use_certificate_file(Context.get(), CaPath.c_str(), SSL_FILETYPE_PEM) == 1 &&
			SSL_CTX_use_PrivateKey_file(Context.get(), KeyPath.c_str(), SSL_FILETYPE_PEM) == 1,
		"cannot set up TLS");

	// The port stays 0, so the system picks a free one, and getsockname reads it back.
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t Length = sizeof(Address);
	sockaddr* const AnyAddress = reinterpret_cast<sockaddr*>(&Address);
	checkf(bind(Listener.Get(), AnyAddress, Length) == 0 && listen(Listener.Get(), SOMAXCONN) == 0 &&
			getsockname(Listener.Get(), AnyAddress, &Length) == 0,
		"cannot listen on loopback");
	Port = ntohs(Address.sin_port);

	Acceptor = std::thread(&FTlsPeer::AcceptConnections, this);
}

FTlsPeer::~FTlsPeer()
{
	// Shutting a socket down releases the thread that is blocked on it.
	shutdown(Listener.Get(), SHUT_RDWR);
	// No socket can be added after this join, so the loop needs no lock. Servers is declared after
	// Sockets, so its threads are joined before the descriptors go; a handler that never returns
	// would hang the destructor.
	Acceptor.join();
	for (const FDescriptor& Socket : Sockets)
	{
		shutdown(Socket.Get(), SHUT_RDWR);
	}
}

std::string FTlsPeer::BaseUrl() const
{
	return "https://127.0.0.1:" + std::to_string(Port) + "/";
}

std::vector<FRawRequest> FTlsPeer::Requests() const
{
	const std::lock_guard Lock(Mutex);
	return Arrived;
}

bool FTlsPeer::WaitForRequests(size_t Count) const
{
	std::unique_lock Lock(Mutex);
	return RequestArrived.wait_for(Lock, TestDeadline, [&] { return Arrived.size() >= Count; });
}

size_t FTlsPeer::ConnectionCount() const
{
	const std::lock_guard Lock(Mutex);
	return Sockets.size();
}

void FTlsPeer::AcceptConnections()
{
	BlockBrokenPipeSignal();
	for (;;)
	{
		FDescriptor Socket(accept4(Listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
		if (Socket.IsValid())
		{
			const std::lock_guard Lock(Mutex);
			Servers.emplace_back(&FTlsPeer::Serve, this, Socket.Get());
			Sockets.push_back(std::move(Socket));
		}
		else if (errno != EINTR && errno != ECONNABORTED)
		{
			return;
		}
	}
}

void FTlsPeer::Serve(int Socket)
{
	const int bNoDelay = 1;
	setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &bNoDelay, sizeof(bNoDelay));

	const THandle<SSL, SSL_free> Tls(SSL_new(Context.get()));
	if (Tls && SSL_set_fd(Tls.get(), Socket) == 1 && SSL_accept(Tls.get()) == 1)
	{
		FPeerConnection Client(Tls.get());
		for (FRawRequest Request; Client.ReceiveRequest(Request);)
		{
			{
				// Released before the handler runs, which may stall or call Requests() itself.
				const std::lock_guard Lock(Mutex);
				Arrived.push_back(Request);
			}
			RequestArrived.notify_all();
			Handler(Request, Client);
		}
	}
	// Only shut down, not given up: Sockets still owns the descriptor, which the destructor uses
	// and ConnectionCount counts.
	shutdown(Socket, SHUT_RDWR);
}
