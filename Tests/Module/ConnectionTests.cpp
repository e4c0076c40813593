/*
 * Drives a connection against a backend inside the test and checks the bytes it sends and the
 * events it raises. FClient ties the parts together: the backend gives one fixed answer, the
 * engine carries the traffic, and the recorder collects what the connection raises. Requests
 * complete only while the engine runs, so both EventsOf and LastRequest run it until idle before
 * they look at a result.
 */
#include "Engine/World.h"
#include "EventRecorder.h"
#include "TestEngine.h"

#include <gmock/gmock.h>

namespace
{
/** A connection with a recorder on it, and a backend that sends the same bytes for every request and hangs up. */
struct FClient
{
	explicit FClient(const std::string& Answer)
		: Backend(
			  [Answer](const FRawRequest&, FPeerConnection& Peer)
			  {
				  Peer.Send(Answer);
				  Peer.Close();
			  })
	{
		Recorder->Listen(*Connection);
	}

	std::string EventsOf(const TCHAR* Operation)
	{
		const UFunction* Function = Connection->FindFunction(Operation);
		// No parameter is filled in, since the backend gives the same answer to any request.
		Connection->ProcessEvent(Function, FParameterBlock(*Function).Get());
		EXPECT_EQ(Recorder->Take(), "") << "raised before the call returned";
		Engine.RunUntilIdle();
		return Recorder->Take();
	}

	// The caller must have started a request before, as back() needs a list that is not empty.
	FRawRequest LastRequest()
	{
		Engine.RunUntilIdle();
		return Backend.Requests().back();
	}

	// Members are built in the order of declaration: the engine takes the backend, and the
	// connection comes from the world.
	FTlsPeer Backend;
	FTestEngine Engine{Backend};
	UWorld World;
	AAAuthConnection* Connection = World.SpawnActor<AAAuthConnection>();
	UEventRecorder* Recorder = NewObject<UEventRecorder>();
};

TEST(Connection, SendsEachOperationByteForByte)
{
	FClient Client(PlainAnswer(200));
	const auto ExpectSent = [&](const std::string& Line, const std::string& Members)
	{
		const FRawRequest Request = Client.LastRequest();
		const std::string Body = "{\r\n\t" + Members + "\r\n}";
		// The body must match exactly, but the head is a pattern because any numeric host and port
		// will do. Line and the token enter that pattern as they are, so a special character in
		// them would change its meaning.
		EXPECT_EQ(Request.Body, Body);
		EXPECT_THAT(Request.Head,
			testing::MatchesRegex(Line + " HTTP/1.1\r\nHost: [0-9.:]+\r\n" +
				"User-Agent: X-UnrealEngine-Agent\r\nContent-Type: application/json\r\nAccept: application/json\r\n" +
				"Authorization: Token " + Client.Engine.ApiToken() + "\r\n" +
				"Content-Length: " + std::to_string(Body.size()) + "\r\n\r\n"));
	};

	FRequest_Login Credentials;
	Credentials.email = TEXT("a@example.com");
	Credentials.password = TEXT("\"\\/é");
	// The client version was not set above and is still sent, as an empty text.
	const std::string LoginMembers =
		"\"email\": \"a@example.com\",\r\n\t\"password\": \"\\\"\\\\/é\",\r\n\t\"clientVersion\": \"\"";
	Client.Connection->Login(Credentials);
	ExpectSent("POST /v1/users/authenticate/", LoginMembers);
	Client.Connection->Signup(Credentials);
	ExpectSent("POST /v1/users/", LoginMembers);
	Client.Connection->FindServer({TEXT("t"), TEXT("eu")});
	ExpectSent("POST /v1/users/find_server/", "\"token\": \"t\",\r\n\t\"region\": \"eu\"");
	Client.Connection->VerifyUserSession({TEXT("t")});
	ExpectSent("POST /v1/users/verify_token/", "\"token\": \"t\"");
	Client.Connection->UpdateUserData({TEXT("t"), TEXT("15")});
	ExpectSent("PUT /v1/users/partial_update/", "\"token\": \"t\",\r\n\t\"global_score\": \"15\"");
	Client.Connection->UpdateNumberOfUsers({TEXT("i"), -1});
	ExpectSent("PUT /v1/servers/partial_update/", "\"instance_id\": \"i\",\r\n\t\"users_count\": -1");
}

TEST(Connection, EscapesEveryControlCharacter)
{
	FClient Client(PlainAnswer(200));
	// The length is given because the text begins with a zero, where a plain literal would end. Of
	// the eleven characters only the space and \x7F are sent unescaped.
	Client.Connection->VerifyUserSession({FString(FStringView(u"\0\1\b\t\n\v\f\r\x1F \x7F", 11))});
	EXPECT_EQ(Client.LastRequest().Body, "{\r\n\t\"token\": \"\\u0000\\u0001\\b\\t\\n\\u000B\\f\\r\\u001F \x7F\"\r\n}");
}

TEST(Connection, RaisesTheEventsOfEachOutcome)
{
	// The response code in this body differs from the real status on purpose of comparison: Verify
	// must report the 200 of the answer, not the 404.
	const std::string Full = R"({"Token":"t","global_score":150,"public_address":"host:7777","responseCode":404})";
	// Of these statuses 207, 403 and 500 count as failures, and FindServer then raises AuthFailure
	// before its own event. A body that is no object fails Login and FindServer even under 200 or
	// 201, but an empty or blank one passes as a record with nothing in it.
	const struct
	{
		std::string Answer, Login, FindServer, Verify, Update;
	} Cases[] = {
		{PlainAnswer(200, Full), "AuthSuccess(t,150.0)", "FindServerSuccess(host:7777)", "Verify(200,150.0)",
			"Update(200)"},
		{PlainAnswer(206, "{}"), "AuthSuccess(,)", "FindServerSuccess()", "Verify(206,)", "Update(206)"},
		{PlainAnswer(204), "AuthSuccess(,)", "FindServerSuccess()", "Verify(204,)", "Update(204)"},
		{PlainAnswer(200, " \r\n"), "AuthSuccess(,)", "FindServerSuccess()", "Verify(200,)", "Update(200)"},
		{PlainAnswer(200, "<html>"), "AuthFailure(200)", "FindServerFailure(<html>)", "Verify(200,)", "Update(200)"},
		{PlainAnswer(201, "[]"), "AuthFailure(201)", "FindServerFailure([])", "Verify(201,)", "Update(201)"},
		{PlainAnswer(207, "{}"), "AuthFailure(207)", "AuthFailure(207) FindServerFailure({})", "Verify(207,)",
			"Update(207)"},
		{PlainAnswer(403, R"({"global_score":"9"})"), "AuthFailure(403)",
			R"(AuthFailure(403) FindServerFailure({"global_score":"9"}))", "Verify(403,9)", "Update(403)"},
		{PlainAnswer(500, "no"), "AuthFailure(500)", "AuthFailure(500) FindServerFailure(no)", "Verify(500,)",
			"Update(500)"},
		{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{}", "", "FindServerFailure({})", "Verify(200,)", "Update(200)"},
		{"", "", "FindServerFailure()", "", "Update(0)"},
	};
	// The next to last answer promises nine bytes and sends two, and the last sends none. Login
	// stays silent for both, FindServer fails with the bytes that came, and Update reports 0 where
	// no status was received.
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Answer);
		FClient Client(Case.Answer);
		EXPECT_EQ(Client.EventsOf(TEXT("Login")), Case.Login);
		EXPECT_EQ(Client.EventsOf(TEXT("Signup")), Case.Login);
		EXPECT_EQ(Client.EventsOf(TEXT("FindServer")), Case.FindServer);
		EXPECT_EQ(Client.EventsOf(TEXT("VerifyUserSession")), Case.Verify);
		EXPECT_EQ(Client.EventsOf(TEXT("UpdateUserData")), Case.Update);
		EXPECT_EQ(Client.EventsOf(TEXT("UpdateNumberOfUsers")), "");
	}
}

TEST(Connection, RaisesNothingOnceDestroyedAndLeavesItsTimeoutToTheProcess)
{
	FClient Client(PlainAnswer(200));
	// The timeout belongs to the process, not to the connection: it is 300 once the connection has
	// been spawned and still 15 after that connection is gone.
	EXPECT_EQ(FHttpModule::Get().GetHttpTimeout(), 300);
	Client.Connection->UpdateUserData({});
	// Destroyed before the engine has run, yet the request still reaches the backend; only its
	// answer goes unheard.
	Client.Connection->Destroy();
	Client.World.Tick(0);
	Client.Engine.RunUntilIdle();

	EXPECT_EQ(Client.Backend.Requests().size(), 1u);
	EXPECT_EQ(Client.Recorder->Take(), "");
	EXPECT_EQ(FHttpModule::Get().GetHttpTimeout(), 15);
}
}
