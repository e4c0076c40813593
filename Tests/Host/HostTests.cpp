/*
 * Runs the host as a child process under the shell, feeds it a script on standard input and
 * compares its JSON lines, its log and its exit status. The fixture plays the backend from within
 * the test process: AnswerAsBackend chooses each answer, and a generated configuration file leads
 * the host to that peer. Run overwrites Output and Errors, so a test has to look at them before it
 * runs the host again. Secrets that pass through a session must show up in neither stream.
 */
#include "TestEngine.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <gmock/gmock.h>

namespace
{
using testing::HasSubstr;
using testing::Not;

// Contains $instance literally, so a host that expanded variables again inside an inserted token
// would send session-of-eu-1 and no longer match.
const std::string SessionToken = "session-of-$instance";

// Chooses by the route in the request's head. Whatever is neither a login nor a server search,
// such as signup, verification and updates, is accepted only if its body holds the session token.
void AnswerAsBackend(const FRawRequest& Request, FPeerConnection& Peer)
{
	const auto IsFor = [&](const char* Route) { return Request.Head.find(Route) != std::string::npos; };
	if (IsFor("authenticate"))
	{
		// The score is a number here but a string in the verification below, so the host has to
		// cope with both; it prints this one as "150.0".
		Peer.Send(PlainAnswer(200, R"({"token":")" + SessionToken + R"(","global_score":150})"));
	}
	else if (IsFor("find_server"))
	{
		// The quotes, the line break and the token force the host to escape the text and hide the
		// token in the same output line.
		Peer.Send(PlainAnswer(503, "no \"room\"\nfor " + SessionToken));
	}
	else
	{
		if (Request.Body.find("slow") != std::string::npos)
		{
			// Late enough for the client to take on further requests meanwhile.
			std::this_thread::sleep_for(std::chrono::milliseconds(200));
		}
		const bool bKnown = Request.Body.find(SessionToken) != std::string::npos;
		Peer.Send(bKnown ? PlainAnswer(200, R"({"global_score":"150"})") : PlainAnswer(404));
	}
}

class Host : public testing::Test
{
protected:
	/** Runs the host to its end and gives its exit status. Limits are shell commands that go before it. */
	int Run(const std::string& Switches, const std::string& Input, const std::string& Limits = "")
	{
		const std::string InputPath = Folder.Write("input", Input);
		// The limits run in the same shell just before the host, so a ulimit binds the host but
		// not this test process or its backend.
		const int Status =
			std::system((Limits + Command(Switches) + " <'" + InputPath + "' >'" + InputPath + ".out'").c_str());
		Output = Read("input.out");
		Errors = Read("errors");
		// An exit status lies between 0 and 255, so -1 can't be mistaken for one when the shell
		// itself was ended by a signal.
		return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
	}

	std::string Command(const std::string& Switches) const
	{
		// Standard error gets a file of its own, because Output is compared to the last character
		// and log lines would spoil it.
		return "'" HOST_PATH "' " + Switches + " 2>'" + (Folder.Path() / "errors").string() + "'";
	}

	std::string Read(const char* Name) const
	{
		// An empty or absent file inserts nothing and only sets the stream's fail bit, so the
		// result is an empty string.
		std::ostringstream Text;
		Text << std::ifstream(Folder.Path() / Name).rdbuf();
		return Text.str();
	}

	FTempFolder Folder;
	// Settings is built from Backend and Config from Settings. Members are initialised in the
	// order of their declaration, so these three must keep theirs.
	FTlsPeer Backend{AnswerAsBackend};
	FTestEngine Settings{Backend};
	const std::string Config = "-config='" + Settings.ConfigFile() + "'";
	std::string Output;
	std::string Errors;
};

TEST_F(Host, PlaysAWholeSessionWithoutShowingASecret)
{
	// Signup carries no token and fails with 404; the login then supplies what $token stands for,
	// which is why a wait comes between them. The first show of p2 stands before the wait and
	// finds the player joined with score 0, the second finds the join undone. The last call has no
	// wait after it, so the host must finish open requests at the end of its input.
	const int Status = Run(Config + " -instanceid=eu-1", R"(# A comment, then a blank line.

call Signup {"email":"a@example.com","password":"my-password"}
wait
call Login {"email":"a@example.com","password":"my-password"}
wait
call FindServer {"token":"$token"}
wait
join p1 ?Name=two words?token=$token
join p2 ?token=forged
show p2
wait
show p1
show p2
call UpdateNumberOfUsers {"instance_id":"$instance/$token","users_count":1}
wait
call UpdateUserData {"token":"$token"})");

	EXPECT_EQ(Status, 0);
	EXPECT_EQ(Output, R"({"event":"OnAuthFailure","status":404}
{"event":"OnAuthSuccess","token":"<hidden>","global_score":"150.0"}
{"event":"OnAuthFailure","status":503}
{"event":"OnFindServerFailure","errorExplanation":"no \"room\"\nfor <hidden>"}
{"player":"p2","joined":true,"GlobalScore":0,"SessionToken":"<hidden>"}
{"player":"p1","joined":true,"GlobalScore":150,"SessionToken":"<hidden>"}
{"player":"p2","joined":false}
{"event":"OnUpdateUserResponse","status":200}
)");
	// Index 5 is the user count update: signup, login, server search and the two verifications
	// come before it. The search string shows both variables replaced once.
	EXPECT_THAT(Backend.Requests().at(5).Body, HasSubstr("\"eu-1/" + SessionToken + "\""));

	for (const std::string& Secret :
		{SessionToken, Settings.ApiToken(), std::string("my-password"), std::string("forged")})
	{
		EXPECT_THAT(Errors, Not(HasSubstr(Secret)));
	}
	// A build without logging must leave standard error empty, so there are no lines to look for.
	if (NO_LOGGING)
	{
		EXPECT_EQ(Errors, "");
		return;
	}
	// These texts must match the host's log to the letter, unusual spelling included.
	for (const char* Line : {"Server started with instnace ID: eu-1", "ENTERED LOGIN RESPONSE",
			 "Http Response returned error code: 503", "Validating session key...", "ENTERED VERIFY USER RESPONSE",
			 "Processing auth response, got global score: 150", "USER SCORE Update Request returned response code: 200",
			 "SERVER NUM_USERS Update Request returned response code: 200"})
	{
		EXPECT_THAT(Errors, HasSubstr(Line));
	}
}

TEST_F(Host, GivesEachPlayerOfABurstTheirOwnVerdictWithFewDescriptors)
{
	std::string Joins = "call Login {}\nwait\n";
	std::string Shows = "wait\n";
	std::string Expected = R"({"event":"OnAuthSuccess","token":"<hidden>","global_score":"150.0"})";
	for (int Player = 0; Player < 500; ++Player)
	{
		const std::string Name = "p" + std::to_string(Player);
		// Every third player, starting with p0, brings a forged token: 167 of 500. The word slow
		// in it delays the backend's 404, so verdicts overlap and one given to the wrong player
		// would show.
		const bool bKnown = Player % 3 != 0;
		Joins += "join " + Name + (bKnown ? " ?token=$token\n" : " ?token=slow-forgery\n");
		Shows += "show " + Name + "\n";
		Expected += "\n{\"player\":\"" + Name +
			"\",\"joined\":" + (bKnown ? R"(true,"GlobalScore":150,"SessionToken":"<hidden>"})" : "false}");
	}

	// With 64 descriptors for 500 joins, the host can't open a connection for each player.
	EXPECT_EQ(Run(Config, Joins + Shows, "ulimit -n 64; "), 0);
	EXPECT_EQ(Output, Expected + "\n");
}

TEST_F(Host, ReportsBadLinesByNumberAndRunsTheRest)
{
	// Most of these contain the word hush, which the messages must not repeat. The join of p1 is
	// bad only because the first line of the input has already used that name.
	const std::vector<std::string> BadLines = {"hush", "call", "call hush {}", "call Login hush",
		R"(call Login {"password":"hush")", "wait hush", "join", "join p1 ?token=hush", "show", "show p1 hush"};
	std::string Input = "join p1\r\n";
	for (const std::string& Line : BadLines)
	{
		Input += Line + "\n";
	}
	// Makes a single line of over 200,000 characters, which must reach the backend as a request;
	// it answers 404 because this isn't the session token.
	const std::string LongToken(200'000, 'r');

	// The status is 2 because of the bad lines, although the good ones around them still run. The
	// carriage returns belong to the line ends and not to the player's name.
	EXPECT_EQ(Run(Config, Input + "show p1\r\ncall UpdateUserData {\"token\":\"" + LongToken + "\"}\n"), 2);
	EXPECT_EQ(Output, R"({"player":"p1","joined":true,"GlobalScore":0,"SessionToken":""}
{"event":"OnUpdateUserResponse","status":404}
)");
	for (size_t Index = 0; Index < BadLines.size(); ++Index)
	{
		EXPECT_THAT(Errors, HasSubstr("line " + std::to_string(Index + 2) + ": ")) << BadLines[Index];
	}
	EXPECT_THAT(Errors, Not(HasSubstr("hush")));
}

TEST_F(Host, ShowsAnAnswerWhileItsInputIsStillOpen)
{
	// The input stays open until the first line of output has been read; a host that holds it back is timed out.
	const std::string Signal = "'" + (Folder.Path() / "signal").string() + "'";
	// cat blocks on the pipe and so keeps the host's input open. grep quits at the first match,
	// its status is saved, and opening the pipe for writing releases cat and ends the input. If
	// nothing is printed, timeout stops the host after 60 seconds, grep finds no match and the
	// script fails instead of hanging.
	const std::string Script = "mkfifo " + Signal + "; { echo 'call UpdateUserData {}'; cat " + Signal +
		"; } | timeout 60 " + Command(Config) + " | { grep -qm1 OnUpdateUserResponse; found=$?; : >" + Signal +
		"; exit $found; }";
	EXPECT_EQ(std::system(Script.c_str()), 0);
}

TEST_F(Host, SaysWhatToSetBeforeItReadsALine)
{
	const auto With = [&](const char* Name, const std::string& Lines)
	{ return "-config='" + Folder.Write(Name, "[Kestravane.Backend]\n" + Lines) + "'"; };
	// Ends in the middle of a setting, so that each case can append its own path for CaFile.
	const std::string Trusting = "BaseUrl=https://localhost/\nApiToken=x\n[HTTP]\nCaFile=";
	const std::string Damaged = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";
	const std::pair<std::string, const char*> Cases[] = {
		{"", "-config=FILE"},
		{"-config='" + Folder.Path().string() + "'", "cannot be read"},
		{With("a.ini", "BaseUrl=https://localhost/\nApiToken=\"\""), "ApiToken is empty"},
		{With("b.ini", "BaseUrl=http://localhost/\nApiToken=x"), "BaseUrl is not https"},
		{With("c.ini", "ApiToken=x"), "BaseUrl is empty"},
		{With("d.ini", "BaseUrl=https://localhost:443\nApiToken=x"), "BaseUrl lacks its final \"/\""},
		{With("e.ini", "BaseUrl=https://\nApiToken=x"), "BaseUrl names no host"},
		{With("f.ini", Trusting + Backend.CaFile() + ".absent"), "CaFile cannot be read"},
		{With("g.ini", Trusting + Folder.Path().string()), "CaFile holds no certificate"},
		{With("h.ini", Trusting + Folder.Write("damaged.pem", Damaged)), "CaFile holds no certificate"},
	};
	for (const auto& [Switches, Message] : Cases)
	{
		// The input holds a valid command, so an empty Output shows that the settings were refused
		// before a line was run.
		EXPECT_EQ(Run(Switches, "show p1\n"), 2);
		EXPECT_EQ(Output, "");
		EXPECT_THAT(Errors, HasSubstr(Message));
	}

	// Trusting without a path leaves CaFile empty, which is accepted at startup.
	EXPECT_EQ(Run(With("sound.ini", Trusting), ""), 0) << Errors;
	EXPECT_EQ(Run("-help", ""), 0);
	EXPECT_THAT(Output, HasSubstr("Usage"));
}
}
