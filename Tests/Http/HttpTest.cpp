/*
 * Drives the HTTP service against TLS peers and bare sockets in the same process. A test describes
 * a request as an FCall, Start binds a recorder to it and sends it, and ticks on the test's own
 * thread turn its completion into an FOutcome in a vector of the test. The route in the URL tells
 * the peer how to behave, so a request itself asks for a stall, raw bytes or an oversized answer.
 * Recorders hold references to these vectors, which must therefore outlive the requests.
 */
#include "CompletionRecorder.h"
#include "TestEngine.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <map>

using namespace std::string_literals;

namespace
{
// Holds for requests and answers alike: a body of 8,388,608 bytes passes and one more byte fails.
// This and ActiveLimit must agree with the service's own limits.
constexpr size_t BodyLimit = 8 * 1024 * 1024;
// So many connections to one server may be in their handshakes at once; further requests for it
// wait. Requests that have been sent and only await an answer don't count.
constexpr size_t ActiveLimit = 64;
constexpr int NoResponse = -1;

struct FOutcome
{
	bool bSucceeded = false;
	int Status = NoResponse;
	std::string Body = {};

	// Compares all three fields, so an expected outcome also pins the status and the partial body
	// of a failure.
	bool operator==(const FOutcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup. The body is cut to 80 bytes because some are
// megabytes long.
void PrintTo(const FOutcome& Outcome, std::ostream* Out)
{
	*Out << (Outcome.bSucceeded ? "success " : "failure ") << Outcome.Status << ' ' << Outcome.Body.substr(0, 80);
}

// A failure without any response: no status and an empty body.
const FOutcome Unanswered;

FOutcome Echoed(std::string Body)
{
	return {true, 200, std::move(Body)};
}

struct FCall
{
	/** The peer's base URL unless given. */
	std::string Url = {};
	std::string Verb = "POST";
	std::vector<std::pair<std::string, std::string>> Headers = {};
	std::string Body = {};
};

bool IsReadable(int Descriptor, std::chrono::milliseconds Limit)
{
	// poll gives 0 on a timeout and -1 on an error, and both count as not readable. A limit of
	// zero only looks and doesn't wait.
	pollfd Wanted{Descriptor, POLLIN, 0};
	return poll(&Wanted, 1, static_cast<int>(Limit.count())) == 1;
}

/** Holds a loopback port without listening on it, so that connections are refused. */
class FClosedPort
{
public:
	FClosedPort()
	{
		// Port 0 lets the system choose a free port, which getsockname reads back below for the
		// URL.
		sockaddr_in Address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
		socklen_t Length = sizeof(Address);
		EXPECT_EQ(bind(Socket.Get(), reinterpret_cast<sockaddr*>(&Address), Length), 0);
		EXPECT_EQ(getsockname(Socket.Get(), reinterpret_cast<sockaddr*>(&Address), &Length), 0);
		Url = "https://127.0.0.1:" + std::to_string(ntohs(Address.sin_port)) + "/";
	}

	std::string Url;

protected:
	// Stays bound for the life of the object, so the port can't go to another listener meanwhile.
	FDescriptor Socket{socket(AF_INET, SOCK_STREAM, 0)};
};

/** Takes connections and says nothing, so that they never get past their handshakes. */
class FMutePort : public FClosedPort
{
public:
	// The base class has already bound the socket. From here on the system completes TCP
	// connections by itself, so clients connect but get no reply to their TLS greeting.
	FMutePort() { EXPECT_EQ(listen(Socket.Get(), SOMAXCONN), 0); }

	/** False if no further connection comes within the limit. */
	bool Accept(std::chrono::milliseconds Limit)
	{
		// Polling first keeps accept from blocking when nobody connects.
		return IsReadable(Socket.Get(), Limit) &&
			Accepted.emplace_back(accept(Socket.Get(), nullptr, nullptr)).IsValid();
	}

private:
	// Keeps the accepted connections open, since closing one would end its client's handshake.
	std::vector<FDescriptor> Accepted;
};

class HttpService : public testing::Test
{
protected:
	using FOutcomes = std::vector<FOutcome>;

	/** The route says how the peer treats a request's body; by default it echoes it. */
	void Answer(const FRawRequest& Request, FPeerConnection& Client)
	{
		// From "POST /size HTTP/1.1" this takes what lies between the first slash and the next
		// space: "size". A plain base URL gives an empty route, which echoes.
		const size_t Slash = Request.Head.find('/') + 1;
		const std::string Route = Request.Head.substr(Slash, Request.Head.find(' ', Slash) - Slash);
		if (Route == "stall")
		{
			Client.Stall();
		}
		else if (Route == "raw")
		{
			// The request's body is the whole answer, byte for byte, and closing marks its end.
			// This is how a test produces truncated or malformed answers.
			Client.Send(Request.Body);
			Client.Close();
		}
		else if (Route == "endless")
		{
			const std::string Filler = "X: " + std::string(1000, 'x') + "\r\n";
			// Runs until Send fails, so it ends only when the client hangs up. If the given start
			// has no blank line, the filler continues the headers; otherwise it is body.
			for (Client.Send(Request.Body); Client.Send(Filler);)
			{
			}
		}
		else if (Route == "size")
		{
			Client.Send(PlainAnswer(200, std::string(std::stoul(Request.Body), 'x')));
		}
		else if (Route != "crowd" || Peer.WaitForRequests(ActiveLimit))
		{
			// A crowd request gets here only after 64 requests have reached the peer, and stays
			// unanswered if that wait fails.
			Client.Send(PlainAnswer(200, Request.Body));
		}
	}

	std::string UrlOf(const std::string& Route) const { return Peer.BaseUrl() + Route; }

	// Only prepares the request, so that a test can bind a completion or replace the engine before
	// starting it.
	TSharedRef<IHttpRequest> Create(const FCall& Call)
	{
		const TSharedRef<IHttpRequest> Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(FromUtf8(Call.Url.empty() ? Peer.BaseUrl() : Call.Url));
		for (const auto& [Name, Value] : Call.Headers)
		{
			Request->SetHeader(FromUtf8(Name), FromUtf8(Value));
		}
		Request->SetVerb(FromUtf8(Call.Verb));
		Request->SetContentAsString(FromUtf8(Call.Body));
		return Request;
	}

	/** Records the completions of Request in Outcomes, and runs Then after each. */
	UCompletionRecorder* Watch(const TSharedRef<IHttpRequest>& Request, FOutcomes& Outcomes, std::function<void()> Then)
	{
		UCompletionRecorder* const Recorder = NewObject<UCompletionRecorder>();
		// Captures Outcomes by reference, and the thread that sets up the watch as the only one on
		// which completions may arrive.
		Recorder->Record = [&Outcomes, Then, Expected = Request.operator->(), GameThread = std::this_thread::get_id()](
							   FHttpRequestPtr Completed, FHttpResponsePtr Response, bool bSucceeded)
		{
			EXPECT_EQ(std::this_thread::get_id(), GameThread);
			EXPECT_EQ(Completed.operator->(), Expected);
			// A failure can still carry a response, with the status and the part of the body that
			// came. Without one, the status stays NoResponse.
			Outcomes.push_back(Response.IsValid()
					? FOutcome{bSucceeded, Response->GetResponseCode(), ToUtf8(Response->GetContentAsString())}
					: FOutcome{bSucceeded});
			Then();
		};
		Request->OnProcessRequestComplete().BindUObject(Recorder, &UCompletionRecorder::OnComplete);
		return Recorder;
	}

	static void Nothing() {}

	UCompletionRecorder* Start(const FCall& Call, FOutcomes& Outcomes, std::function<void()> Then = Nothing)
	{
		const TSharedRef<IHttpRequest> Request = Create(Call);
		UCompletionRecorder* const Recorder = Watch(Request, Outcomes, std::move(Then));
		EXPECT_TRUE(Request->ProcessRequest());
		return Recorder;
	}

	FOutcome Fetch(const FCall& Call)
	{
		FOutcomes Outcomes;
		Start(Call, Outcomes);
		// A completion must not run inside ProcessRequest; it has to wait for a tick.
		EXPECT_TRUE(Outcomes.empty());
		Engine->RunUntilIdle();
		EXPECT_EQ(Outcomes.size(), 1u);
		return Outcomes.at(0);
	}

	void StartStalled(size_t Count)
	{
		for (size_t Index = 0; Index < Count; ++Index)
		{
			Start({.Url = UrlOf("stall")}, Stalled);
		}
		// Counts what the peer has received since its start, so a test should call this before its
		// other requests to that peer. A failed ASSERT leaves only this helper and not the test.
		ASSERT_TRUE(Peer.WaitForRequests(Count));
	}

	void ExpectServiceStillWorks() { EXPECT_EQ(Fetch({.Body = "next"}), Echoed("next")); }

	// Members are destroyed in reverse, so the engine goes before the peer it talks to and before
	// Stalled, to which recorders refer. Engine is optional so that a test can end or replace it.
	FOutcomes Stalled;
	FTlsPeer Peer{std::bind_front(&HttpService::Answer, this)};
	std::optional<FTestEngine> Engine{Peer};
};

TEST_F(HttpService, SendsWhatWasSetAndNothingElse)
{
	const std::string Host = "Host: " + Peer.BaseUrl().substr(8, Peer.BaseUrl().size() - 9) + "\r\n";
	// The path must arrive without being normalised, and no header may be added beyond Host and
	// Content-Length. The first body is three characters but four bytes in UTF-8, and its NUL must
	// survive. An empty POST states a length of 0, while GET states none.
	const std::pair<FCall, std::string> Cases[] = {
		{{UrlOf("a/../b//?c=%20"), "PUT", {{"Z", "1"}, {"Content-Type", "a/b"}, {"Accept", "c/d"}}, "\xC3\xA9\0z"s},
			"PUT /a/../b//?c=%20 HTTP/1.1\r\n" + Host +
				"Z: 1\r\nContent-Type: a/b\r\nAccept: c/d\r\nContent-Length: 4\r\n"},
		{{.Verb = "GET"}, "GET / HTTP/1.1\r\n" + Host},
		{{.Headers = {{"A", "b:"}, {"Empty", ""}}},
			"POST / HTTP/1.1\r\n" + Host + "A: b:\r\nEmpty:\r\nContent-Length: 0\r\n"},
		{{.Body = std::string(BodyLimit, 'x')}, "POST / HTTP/1.1\r\n" + Host + "Content-Length: 8388608\r\n"},
	};
	for (const auto& [Call, Head] : Cases)
	{
		SCOPED_TRACE(Head);
		ASSERT_EQ(Fetch(Call), Echoed(Call.Body));
		EXPECT_EQ(Peer.Requests().back().Head, Head + "\r\n");
	}
	// All four exchanges reuse a single connection.
	EXPECT_EQ(Peer.ConnectionCount(), 1u);
}

TEST_F(HttpService, FailsRequestsThatMustNotBeSent)
{
	const std::string Address = Peer.BaseUrl().substr(8);
	// A valid header after a bad one must not make the request acceptable again.
	const std::map<std::string, FCall> Cases = {
		{"CR in a value", {.Headers = {{"A", "1\rB: 2"}}}},
		{"LF in a value", {.Headers = {{"A", "1\nB: 2"}}}},
		{"NUL in a value", {.Headers = {{"A", "1\0z"s}}}},
		{"line break in a name", {.Headers = {{"A\r\nB", "2"}}}},
		{"a good header after a bad one", {.Headers = {{"A", "1\nB: 2"}, {"C", "3"}}}},
		{"line break in the verb", {.Verb = "GET / HTTP/1.1\r\nA:"}},
		{"NUL in the URL", {.Url = UrlOf("\0z"s)}},
		{"plain HTTP", {.Url = "http://" + Address}},
		{"no scheme", {.Url = Address}},
		{"a file", {.Url = "file://" + Peer.CaFile(), .Verb = "GET"}},
		{"credentials in the URL", {.Url = "https://a:b@" + Address}},
		{"a body beyond the limit", {.Body = std::string(BodyLimit + 1, 'x')}},
	};
	for (const auto& [Name, Call] : Cases)
	{
		EXPECT_EQ(Fetch(Call), Unanswered) << Name;
	}
	// Has to come before the check below, which opens a connection of its own.
	EXPECT_EQ(Peer.ConnectionCount(), 0u);
	ExpectServiceStillWorks();
}

TEST_F(HttpService, SucceedsOnlyOnAWholeAnswer)
{
	const std::string Ok = "HTTP/1.1 200 OK\r\n";
	const std::string Chunked = Ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nab\r\n";
	const std::string Interim = "HTTP/1.1 100 Continue\r\n\r\n";
	// An answer is whole when its length, its last chunk or, lacking both, the closed connection
	// says so. With Content-Length 3 and only "ab" received, the outcome is a failure that still
	// shows status 200 and "ab". Error statuses and redirects count as success and are not
	// followed, and an interim 100 is never reported as the status.
	const std::pair<std::string, FOutcome> Cases[] = {
		{PlainAnswer(500, "broken"), {true, 500, "broken"}},
		{"HTTP/1.1 307 Moved\r\nLocation: /\r\nContent-Length: 0\r\n\r\n", {true, 307}},
		{Interim + PlainAnswer(201, "ab"), {true, 201, "ab"}},
		{Chunked + "0\r\n\r\n", {true, 200, "ab"}},
		{"HTTP/1.0 200 OK\n\nab", {true, 200, "ab"}},
		{"", Unanswered},
		{"no HTTP here\r\n\r\n", Unanswered},
		{Ok, {false, 200}},
		{Ok + "Content-Le", {false, 200}},
		{Interim + Ok, {false, 200}},
		{Ok + "Content-Length: 3\r\n\r\nab", {false, 200, "ab"}},
		{Chunked, {false, 200, "ab"}},
	};
	for (const auto& [Bytes, Expected] : Cases)
	{
		SCOPED_TRACE(Bytes);
		EXPECT_EQ(Fetch({.Url = UrlOf("raw"), .Body = Bytes}), Expected);
		ExpectServiceStillWorks();
	}
}

TEST_F(HttpService, FailsAnswersBeyondTheLimit)
{
	// Covers a body one byte too long, a body without end and headers without end.
	for (const FCall& Call : {FCall{.Url = UrlOf("size"), .Body = std::to_string(BodyLimit + 1)},
			 FCall{.Url = UrlOf("endless"), .Body = "HTTP/1.1 200 OK\r\n\r\n"},
			 FCall{.Url = UrlOf("endless"), .Body = "HTTP/1.1 200 OK\r\n"}})
	{
		SCOPED_TRACE(Call.Body);
		const FOutcome Outcome = Fetch(Call);
		EXPECT_FALSE(Outcome.bSucceeded);
		EXPECT_EQ(Outcome.Status, 200);
		ExpectServiceStillWorks();
	}
}

TEST_F(HttpService, LogsARefusedConnectionWithoutTheRequest)
{
	const FClosedPort Closed;
	testing::internal::CaptureStderr();
	// The word stands in the URL, a header and the body, so a log that quotes any of them is
	// caught.
	EXPECT_EQ(Fetch({Closed.Url + "secret", "POST", {{"A", "secret"}}, "secret"}), Unanswered);
	const std::string Log = testing::internal::GetCapturedStderr();
	EXPECT_EQ(Log.empty(), NO_LOGGING);
	EXPECT_EQ(Log.find("secret"), std::string::npos);
	ExpectServiceStillWorks();
}

TEST_F(HttpService, IgnoresAProxyInTheEnvironment)
{
	const FClosedPort Closed;
	// An exemption for the loopback address would bypass the proxy and let the test pass for the
	// wrong reason.
	unsetenv("no_proxy");
	unsetenv("NO_PROXY");
	setenv("https_proxy", Closed.Url.c_str(), 1);
	ExpectServiceStillWorks();
	// Ends the engine first, so the variable stays set for as long as the service lives.
	Engine.reset();
	unsetenv("https_proxy");
}

TEST_F(HttpService, TalksOnlyToATrustedPeerOfTheRightName)
{
	const FTlsPeer Misnamed(
		[this](const FRawRequest& Request, FPeerConnection& Client) { Answer(Request, Client); }, "DNS:other.example");
	// In turn: another peer's certificate, no CA file, an absent one, and the right certificate
	// for a host of another name.
	const std::pair<const FTlsPeer&, std::string> Cases[] = {
		{Peer, Misnamed.CaFile()}, {Peer, ""}, {Peer, Peer.CaFile() + ".absent"}, {Misnamed, Misnamed.CaFile()}};
	for (const auto& [Server, CaFile] : Cases)
	{
		Engine.emplace(Server.BaseUrl(), CaFile);
		EXPECT_EQ(Fetch({.Url = Server.BaseUrl()}), Unanswered) << CaFile;
		// The connection must fail during the handshake, before any of the request is sent.
		EXPECT_TRUE(Server.Requests().empty());
	}
}

TEST_F(HttpService, TakesItsTimeoutFromTheSettings)
{
	EXPECT_EQ(FHttpModule::Get().GetHttpTimeout(), 300.0f);
	Engine.emplace(Peer, "HttpTimeout=0.05\n");
	EXPECT_EQ(Fetch({.Url = UrlOf("stall")}), Unanswered);

	// Zero means no limit. 1e30 seconds exceed any 64-bit count of milliseconds and must act as
	// unlimited instead of overflowing.
	for (const float Unlimited : {0.0f, 1e30f})
	{
		FHttpModule::Get().SetHttpTimeout(Unlimited);
		ExpectServiceStillWorks();
	}
}

TEST_F(HttpService, QueuesBehindUnfinishedHandshakesAndAppliesANewTimeoutToAll)
{
	StartStalled(1);
	FMutePort Mute;
	for (size_t Index = 0; Index < ActiveLimit; ++Index)
	{
		Start({.Url = Mute.Url}, Stalled);
		// Accepting each connection in turn makes sure that all 64 are in their handshakes before
		// one more request is added.
		ASSERT_TRUE(Mute.Accept(TestDeadline));
	}
	Start({.Url = Mute.Url}, Stalled);
	EXPECT_FALSE(Mute.Accept(std::chrono::milliseconds(200))) << "a server that cannot keep up got more connections";

	// Tiny but positive: rounded down to zero it would mean no limit, and nothing would end.
	FHttpModule::Get().SetHttpTimeout(1e-9f);
	Engine->RunUntilIdle();
	// One stalled request, 64 in their handshakes and one still queued make 66 failures.
	EXPECT_EQ(Stalled, FOutcomes(ActiveLimit + 2, Unanswered));
	// The queued request must have failed without ever connecting.
	EXPECT_FALSE(Mute.Accept({}));

	FHttpModule::Get().SetHttpTimeout(300.0f);
	ExpectServiceStillWorks();
}

TEST_F(HttpService, NoticesANewTimeoutWhileTheNetworkIsQuiet)
{
	// On a reused connection libcurl has no timer of its own that would wake the worker.
	ExpectServiceStillWorks();
	Start({.Url = UrlOf("stall")}, Stalled);
	// The echo above was the peer's first request and the stalled one is its second.
	ASSERT_TRUE(Peer.WaitForRequests(2));
	FHttpModule::Get().SetHttpTimeout(0.05f);
	Engine->RunUntilIdle();
	EXPECT_EQ(Stalled, FOutcomes{Unanswered});
}

TEST_F(HttpService, StalledRequestsDoNotHoldUpTheNext)
{
	// Far more than ActiveLimit, to show that requests awaiting an answer take up no places.
	StartStalled(300);
	FOutcomes Next;
	Start({.Body = "next"}, Next);
	// Waiting for idleness would also wait for the stalled requests.
	Engine->RunUntil([&] { return !Next.empty(); });
	EXPECT_EQ(Next, FOutcomes{Echoed("next")});
	EXPECT_TRUE(Stalled.empty());
}

TEST_F(HttpService, SharesConnectionsWithinABurst)
{
	// The peer answers none until a full set is open at once.
	std::vector<FOutcomes> Outcomes(1000);
	// The vector has its full size beforehand because recorders refer to its elements, which
	// growing it could move.
	for (size_t Index = 0; Index < Outcomes.size(); ++Index)
	{
		Start({.Url = UrlOf("crowd"), .Body = std::to_string(Index)}, Outcomes[Index]);
	}
	Engine->RunUntilIdle();
	for (size_t Index = 0; Index < Outcomes.size(); ++Index)
	{
		ASSERT_EQ(Outcomes[Index], FOutcomes{Echoed(std::to_string(Index))});
	}
	// A busy machine makes some answers late, and each of those may add a connection.
	EXPECT_LT(Peer.ConnectionCount(), Outcomes.size() / 2);
}

TEST_F(HttpService, DeliversOnceAndOnlyInALaterTick)
{
	FHttpModule& Http = FHttpModule::Get();
	const int Descriptor = Http.GetCompletionDescriptor();
	FOutcomes First, Second;
	// Runs inside the first completion, hence within a tick. It waits until the second completion
	// is ready, so a tick that kept draining would deliver it at once and be caught below.
	const auto StartSecond = [&]
	{
		// An empty verb makes the request fail without being sent.
		Start({.Verb = ""}, Second);
		EXPECT_TRUE(IsReadable(Descriptor, TestDeadline));
	};
	const TSharedRef<IHttpRequest> Request = Create({});
	Watch(Request, First, StartSecond);
	EXPECT_TRUE(Request->ProcessRequest());
	EXPECT_FALSE(Request->ProcessRequest());
	// The request has already started, so the echo must still be empty.
	Request->SetContentAsString(TEXT("too late"));

	ASSERT_TRUE(IsReadable(Descriptor, TestDeadline));
	EXPECT_TRUE(First.empty());
	Http.Tick();
	EXPECT_EQ(First, FOutcomes{Echoed("")});
	EXPECT_TRUE(Second.empty());
	EXPECT_TRUE(Http.HasPendingRequests());

	Http.Tick();
	EXPECT_EQ(Second, FOutcomes{Unanswered});
	// A finished request can't be started again.
	EXPECT_FALSE(Request->ProcessRequest());
	EXPECT_FALSE(Http.HasPendingRequests());
	// With nothing left to deliver, the descriptor must be quiet again, or a loop that polls it
	// would spin.
	EXPECT_FALSE(IsReadable(Descriptor, {}));
}

TEST_F(HttpService, SendsARequestThatNobodyListensTo)
{
	FOutcomes Outcomes;
	// The recorder is marked dead before a tick could deliver, so its function must not run.
	Start({}, Outcomes)->MarkPendingKill();
	Create({})->ProcessRequest();
	Engine->RunUntilIdle();
	EXPECT_TRUE(Outcomes.empty());
	EXPECT_EQ(Peer.Requests().size(), 2u);
}

TEST_F(HttpService, DropsPendingRequestsAtShutdown)
{
	StartStalled(ActiveLimit);
	const FMutePort Mute;
	// Leaves requests in all three states: 64 awaiting answers, 64 in their handshakes and 10
	// queued.
	for (size_t Index = 0; Index < ActiveLimit + 10; ++Index)
	{
		Start({.Url = Mute.Url}, Stalled);
	}
	const TSharedRef<IHttpRequest> Unstarted = Create({});
	// Destroys the old engine with everything pending and starts a new one. Unstarted belongs to
	// the old one and must refuse to start.
	Engine.emplace(Peer);
	EXPECT_FALSE(Unstarted->ProcessRequest());
	ExpectServiceStillWorks();
	// Checked after the new engine has run, so a completion delivered late would show as well.
	EXPECT_TRUE(Stalled.empty());
}
}
