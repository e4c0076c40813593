#pragma once

#include "Handles.h"
#include "TempFolder.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct ssl_ctx_st;
struct ssl_st;

/** How long a test waits for a condition before it fails. */
inline constexpr std::chrono::seconds TestDeadline{60};

/** A request as it stood on the wire. Head runs from the request line through the blank line. */
struct FRawRequest
{
	std::string Head;
	std::string Body;
};

/** A well-formed answer that leaves the connection open. */
std::string PlainAnswer(int Status, std::string_view Body = "");

/** The server's end of one connection. When a handler returns without closing it, it waits for the next request. */
class FPeerConnection
{
public:
	explicit FPeerConnection(ssl_st* InTls) : Tls(InTls) {}

	/** False once the connection has ended. */
	bool Send(std::string_view Bytes);

	/** Stays silent until the client hangs up or the peer is destroyed. */
	void Stall();

	/** Ends the connection in good order. */
	void Close();

private:
	friend class FTlsPeer;

	bool ReceiveRequest(FRawRequest& Request);
	bool ReceiveMore();

	ssl_st* Tls;
	std::string Received;
	bool bOpen = true;
};

/** A TLS server on loopback that says whatever its handler tells it to, HTTP or not. */
class FTlsPeer
{
public:
	/** Called for each request on its connection's own thread, so calls may overlap. */
	using FHandler = std::function<void(const FRawRequest&, FPeerConnection&)>;

	explicit FTlsPeer(FHandler InHandler, const std::string& SubjectAltName = "IP:127.0.0.1");

	/** Gives every request the same plain answer. */
	FTlsPeer(int Status, std::string_view Body);

	~FTlsPeer();

	/** Ends in "/". */
	std::string BaseUrl() const;
	const std::string& CaFile() const { return CaPath; }

	/** In the order of arrival. A request is listed before its handler is called. */
	std::vector<FRawRequest> Requests() const;

	/** False if fewer than Count have arrived by the deadline. */
	[[nodiscard]] bool WaitForRequests(size_t Count) const;

	size_t ConnectionCount() const;

private:
	void AcceptConnections();
	void Serve(int Socket);

	FHandler Handler;
	FTempFolder Folder;
	std::string CaPath;
	std::shared_ptr<ssl_ctx_st> Context;
	FDescriptor Listener;
	int Port = 0;

	mutable std::mutex Mutex;
	mutable std::condition_variable RequestArrived;
	std::vector<FRawRequest> Arrived;
	std::vector<FDescriptor> Sockets;

	std::vector<std::jthread> Servers;
	std::thread Acceptor;
};
