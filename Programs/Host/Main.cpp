// Starts the platform with the game module and lets standard input play the part of content.

#include "Content.h"
#include "Core.h"
#include "EngineScope.h"
#include "Handles.h"
#include "LineReader.h"

#include <cstdio>
#include <span>
#include <unistd.h>

#include <openssl/pem.h>

namespace
{
// The exit status for a bad line, a missing -config= and faulty settings alike.
constexpr int BadUse = 2;

constexpr const char* Usage = R"(Usage: KestravaneHost -config=FILE [switches]

Runs the game module against the backend that FILE names:

  [Kestravane.Backend]
  BaseUrl="https://accounts.example.com:443/"
  ApiToken=...

Other switches, such as -instanceid=NAME, pass on to the engine's command line.

Lines of standard input:

  call FUNCTION JSON   call a backend operation, without waiting
  join NAME OPTIONS    let a player join, without waiting: join p1 ?token=$token
  show NAME            print what that player's client sees
  wait                 run until no request is pending, as the end of input does
  # ...                a comment

$token stands for the token of the latest OnAuthSuccess; in a call, $instance stands for the server's instance
identifier. Each event is one JSON line on standard output. The exit status is 2 after a bad line, else 0.
)";

std::string GetSetting(const TCHAR* Section, const TCHAR* Key, const FString& Category)
{
	FString Value;
	// The result of the lookup is not used: Value starts out empty, and the callers test for that.
	GConfig->GetString(Section, Key, Value, Category);
	return ToUtf8(Value);
}

/** Null if there is none. */
const char* FindFaultInBaseUrl(const std::string& Url)
{
	if (Url.empty())
	{
		return "is empty";
	}
	constexpr FStringView Scheme = u"https://";
	if (FindIgnoringCase(FromUtf8(Url), Scheme) != 0)
	{
		return "is not https";
	}
	// The bare scheme ends in "/" itself, so the last test alone would accept it.
	if (Url.size() == Scheme.size())
	{
		return "names no host";
	}
	return Url.ends_with('/') ? nullptr : "lacks its final \"/\"";
}

/** Null if there is none. One certificate will do: the HTTP service parses the rest, which is slow. */
const char* FindFaultInCaFile(const std::string& Path)
{
	const THandle<BIO, BIO_free> File(BIO_new_file(Path.c_str(), "r"));
	if (!File)
	{
		return "cannot be read";
	}
	// This reader takes OpenSSL's "TRUSTED CERTIFICATE" blocks as well as plain ones, and skips
	// PEM blocks of other kinds that come before.
	const THandle<X509, X509_free> First(PEM_read_bio_X509_AUX(File.get(), nullptr, nullptr, nullptr));
	return First ? nullptr : "holds no certificate";
}

/** Loads the settings and gives what is wrong with them, or empty text. Any of these would fail every session check. */
std::string LoadSettings(const std::string& Path)
{
	if (!GConfig->LoadFile(Path))
	{
		return "cannot be read; set -config= to a file with BaseUrl and ApiToken under [Kestravane.Backend]";
	}

	std::string Problems;
	// Gathers the faults instead of stopping at the first, so that one run names everything there
	// is to correct. A null fault adds nothing, and ". " separates one problem from the next.
	const auto Report = [&](const std::string& Setting, const char* Fault, const char* Remedy)
	{
		if (Fault)
		{
			Problems += (Problems.empty() ? "" : ". ") + Setting + " " + Fault + "; " + Remedy;
		}
	};

	const std::string BaseUrl = GetSetting(TEXT("Kestravane.Backend"), TEXT("BaseUrl"), GGameIni);
	const std::string ApiToken = GetSetting(TEXT("Kestravane.Backend"), TEXT("ApiToken"), GGameIni);
	const std::string CaFile = GetSetting(TEXT("HTTP"), TEXT("CaFile"), GEngineIni);
	Report("[Kestravane.Backend] BaseUrl", FindFaultInBaseUrl(BaseUrl),
		"set it to the backend's https:// address, ending in \"/\"");
	Report(
		"[Kestravane.Backend] ApiToken", ApiToken.empty() ? "is empty" : nullptr, "set it to the backend's API token");
	// This setting is optional, so an empty value is no fault and only a file that is named gets
	// checked.
	Report("[HTTP] CaFile", CaFile.empty() ? nullptr : FindFaultInCaFile(CaFile),
		"set it to a file of PEM certificates, or remove it to trust the system's");
	return Problems;
}

int RunInput()
{
	// Locals are destroyed in reverse order, so the engine scope, declared first, outlives the
	// content and the reader. The reader's handler in turn refers to Content and ExitStatus, which
	// are declared before it.
	const FEngineScope Engine;
	FContent Content;

	int ExitStatus = 0;
	FLineReader Input(
		[&](size_t Number, std::string_view Line)
		{
			try
			{
				Content.Execute(Line);
			}
			catch (const FBadLine& Problem)
			{
				// A bad line does not end the run: later lines are still carried out, and the
				// status stays 2 whatever they do.
				std::fprintf(stderr, "line %zu: %s\n", Number, Problem.what());
				ExitStatus = BadUse;
			}
		});

	// Input is read only after Sleep reports it readable, so the read does not hold up the frames.
	// When an answer ends the sleep instead, the frame runs without a read. The loop ends when
	// ReadAvailable meets the end of input.
	while (!Content.Sleep(STDIN_FILENO) || Input.ReadAvailable())
	{
		Content.RunFrame();
	}
	// Requests that are still pending when the input ends get their answers, and their events are
	// printed, before the program exits.
	Content.Wait();
	return ExitStatus;
}
}

int main(int ArgumentCount, char** Arguments)
{
	constexpr std::string_view ConfigSwitch = "-config=";
	std::string ConfigPath;
	std::string CommandLine;
	for (const std::string_view Argument : std::span(Arguments + 1, Arguments + ArgumentCount))
	{
		if (Argument == "-help" || Argument == "--help")
		{
			std::fputs(Usage, stdout);
			return 0;
		}
		// If the switch is repeated, the last one counts. It is not taken out of the arguments, so
		// it also goes on to the engine's command line.
		if (Argument.starts_with(ConfigSwitch))
		{
			ConfigPath = Argument.substr(ConfigSwitch.size());
		}
		CommandLine.append(CommandLine.empty() ? "" : " ").append(Argument);
	}

	if (ConfigPath.empty())
	{
		std::fprintf(stderr, "No configuration; name one with -config=FILE\n\n%s", Usage);
		return BadUse;
	}
	if (const std::string Problems = LoadSettings(ConfigPath); !Problems.empty())
	{
		std::fprintf(stderr, "%s: %s\n", ConfigPath.c_str(), Problems.c_str());
		return BadUse;
	}

	// Set before RunInput creates the engine scope, so that the switches are in place when the
	// engine starts.
	FCommandLine::Set(FromUtf8(CommandLine));
	return RunInput();
}
