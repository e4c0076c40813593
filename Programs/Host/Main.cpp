// Starts the platform with the game module and lets standard input play the part of content.

#include "Content.h"
#include "Core.h"
#include "EngineScope.h"
#include "Heap.h"
#include "LineReader.h"

#include <cstdio>
#include <span>
#include <unistd.h>

namespace
{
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

/** Loads the settings and gives what is wrong with them, or empty text. */
std::string LoadSettings(const std::string& Path)
{
	if (!GConfig->LoadFile(Path))
	{
		return "cannot be read; set -config= to a file with BaseUrl and ApiToken under [Kestravane.Backend]";
	}

	FString BaseUrl;
	FString ApiToken;
	GConfig->GetString(TEXT("Kestravane.Backend"), TEXT("BaseUrl"), BaseUrl, GGameIni);
	GConfig->GetString(TEXT("Kestravane.Backend"), TEXT("ApiToken"), ApiToken, GGameIni);

	std::string Problems;
	if (FindIgnoringCase(BaseUrl, u"https://") != 0)
	{
		Problems = std::string("[Kestravane.Backend] BaseUrl is ") + (BaseUrl.IsEmpty() ? "empty" : "not https") +
			"; set it to the backend's https:// address";
	}
	if (ApiToken.IsEmpty())
	{
		Problems += Problems.empty() ? "" : ". ";
		Problems += "[Kestravane.Backend] ApiToken is empty; set it to the backend's API token";
	}
	return Problems;
}

int RunInput()
{
	PreferHugePagesForHeap();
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
				std::fprintf(stderr, "line %zu: %s\n", Number, Problem.what());
				ExitStatus = BadUse;
			}
		});

	while (!Content.Sleep(STDIN_FILENO) || Input.ReadAvailable())
	{
		Content.RunFrame();
	}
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

	FCommandLine::Set(FromUtf8(CommandLine));
	return RunInput();
}
