// A server restarts and everybody joins at once: measures the host against the floor and prints figures and targets.

#include "Child.h"
#include "Handles.h"
#include "Nginx.h"
#include "Workload.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
constexpr int SmallBurst = 1'000;
constexpr int LargeBurst = 10'000;
// An odd number, so the sorted figures have one in the middle: index 11 / 2 = 5, with five on
// either side.
constexpr int Pairs = 11;

// These names are relative to the scratch folder, which main makes the working directory and the
// children inherit.
constexpr char ConfigFile[] = "Game.ini";
constexpr char InputFile[] = "Input.txt";
constexpr char OutputFile[] = "Output.txt";

// The link in /proc names this executable by its full path, so the result holds although main has
// changed the working directory.
std::string Sibling(const char* Program)
{
	return std::filesystem::read_symlink("/proc/self/exe").replace_filename(Program);
}

std::vector<std::string> HostCommand()
{
	return {Sibling("KestravaneHost"), std::string("-config=") + ConfigFile};
}

// Overwrites the file that both the host and ConnectionMemory are given, so it must be called
// before they start.
void PointHostAt(const std::string& BaseUrl)
{
	std::ofstream(ConfigFile) << "[Kestravane.Backend]\nBaseUrl=" + BaseUrl + "\nApiToken=" + ApiToken +
			"\n[HTTP]\nCaFile=" + FNginx::CaFile + "\n";
}

/** Runs a program from InputFile to OutputFile. */
FCost Run(const std::vector<std::string>& Command)
{
	// O_CLOEXEC closes these descriptors in the executed program. The duplicates that FChild puts
	// on standard input and output do not carry the flag and stay open.
	const FDescriptor Input(open(InputFile, O_RDONLY | O_CREAT | O_CLOEXEC, 0600));
	const FDescriptor Output(open(OutputFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
	Require(Input.IsValid() && Output.IsValid(), "open the input and output of " + Command.front());
	return FChild(Command, Input.Get(), Output.Get()).Finish();
}

// For two players this gives "join p0 ...", "join p1 ..." and one closing "wait", each on its own
// line.
std::string Joins(int Players)
{
	std::string Script;
	for (int Player = 0; Player < Players; ++Player)
	{
		Script += "join p" + std::to_string(Player) + " ?token=" + SessionTokenOf(Player) + "\n";
	}
	return Script + "wait\n";
}

struct FCheckedRun
{
	FCost Cost;
	int Lost = 0;
};

/** A player whose check is lost stays in the game, so only the score tells. */
FCheckedRun RunAndCountLostChecks(int Players)
{
	std::string Script = Joins(Players);
	for (int Player = 0; Player < Players; ++Player)
	{
		Script += "show p" + std::to_string(Player) + "\n";
	}
	std::ofstream(InputFile) << Script;
	const FCost Cost = Run(HostCommand());

	// The comma at the end keeps a score of 150 from matching one of 1500.
	const std::string Scored = "\"GlobalScore\":" + std::to_string(FNginx::Score) + ",";
	// Every player counts as lost until a line with the score turns up: with 1000 players and 998
	// such lines, 2 are left. Output that breaks off early thus counts as lost checks too.
	int Lost = Players;
	std::ifstream Output(OutputFile);
	for (std::string Line; std::getline(Output, Line);)
	{
		Lost -= Line.find(Scored) != std::string::npos;
	}
	return {Cost, Lost};
}

struct FPair
{
	FCost Host;
	FCost Floor;
	/** A host with no input: what its start and its end cost. */
	FCost EmptyHost;
};

// Runs the empty host, the host and the floor in turn within each round, so that a slow spell of
// the machine tends to touch all three instead of one kind of run.
std::vector<FPair> TimePairs(const FNginx& Server, int Players)
{
	const std::vector<std::string> FloorCommand{
		Sibling("CurlFloor"), Server.BaseUrl(), FNginx::CaFile, std::to_string(Players)};

	std::vector<FPair> Timed(Pairs);
	for (FPair& Pair : Timed)
	{
		// Opening the file truncates it, so the host meets the end of its input at once.
		std::ofstream(InputFile) << "";
		Pair.EmptyHost = Run(HostCommand());
		std::ofstream(InputFile) << Joins(Players);
		Pair.Host = Run(HostCommand());
		Pair.Floor = Run(FloorCommand);
	}
	return Timed;
}

// Works out the figure for each round before sorting, so a median of a ratio is the median of the
// rounds' ratios, not the ratio of two medians. The order is ascending: ReportBurst takes the
// middle for a median and the back for a peak.
std::vector<double> Sorted(const std::vector<FPair>& Timed, double (*Figure)(const FPair&))
{
	std::vector<double> Values(Timed.size());
	std::ranges::transform(Timed, Values.begin(), Figure);
	std::ranges::sort(Values);
	return Values;
}

// Needs a ConfigFile that is already written, which is why Report calls PointHostAt first.
double MeasureConnectionBytes()
{
	Run({Sibling("ConnectionMemory"), ConfigFile});
	double Bytes = 0;
	Require(!(std::ifstream(OutputFile) >> Bytes).fail(), "read the output of ConnectionMemory");
	return Bytes;
}

struct FPipe
{
	FPipe()
	{
		int Ends[2];
		Require(pipe2(Ends, O_CLOEXEC) == 0, "make a pipe");
		Reader = FDescriptor(Ends[0]);
		Writer = FDescriptor(Ends[1]);
	}

	FDescriptor Reader;
	FDescriptor Writer;
};

/** The share of a processor that a host takes once it has served a join and its input stays open. */
double MeasureIdleLoad()
{
	FPipe Input, Output;
	// Declared after the pipes, so it is destroyed first: the host is stopped and reaped while its
	// input is still open.
	const FChild Host(HostCommand(), Input.Reader.Get(), Output.Writer.Get());
	// With this copy of the writing end closed, the host holds the only one. Should it die early,
	// the read below meets the end of the pipe instead of blocking for good.
	Output.Writer = {};

	const std::string Script = Joins(1) + "show p0\n";
	char Shown = 0;
	// One byte is enough: it shows that the host has begun to answer, and the measurement starts
	// only then.
	Require(write(Input.Writer.Get(), Script.data(), Script.size()) > 0 && read(Output.Reader.Get(), &Shown, 1) == 1,
		"get an answer from the host");

	constexpr std::chrono::duration<double> Period(2);
	const double Before = Host.CpuSeconds();
	std::this_thread::sleep_for(Period);
	// For example, 0.01 s of processor time in the 2 s gives 0.005, which Report prints as 0.50 %.
	return (Host.CpuSeconds() - Before) / Period.count();
}

// A missed target only adds a mark to the row and does not change the exit status. The flush shows
// each row as soon as it is measured, even when the output goes to a file or a pipe.
void PrintRow(
	const char* Figure, double Value, int Decimals, const char* Unit, const char* Target = "", bool bMet = true)
{
	std::printf("  %-36s %8.*f %-5s %s%s\n", Figure, Decimals, Value, Unit, Target, bMet ? "" : "  MISSED");
	std::fflush(stdout);
}

/** Gives the number of lost checks, as ReportSlowBurst does. */
int ReportBurst(const FNginx& Server, int Players)
{
	std::printf("%d joins, %d pairs\n", Players, Pairs);
	PointHostAt(Server.BaseUrl());
	// This run is apart from the timed ones, because its show lines would add to their cost.
	const int Lost = RunAndCountLostChecks(Players).Lost;
	PrintRow("checks lost or timed out", Lost, 0, "", "none", Lost == 0);

	const std::vector<FPair> Timed = TimePairs(Server, Players);
	const auto Median = [&](auto Figure) { return Sorted(Timed, Figure)[Pairs / 2]; };
	PrintRow("time of the host", Median([](const FPair& Pair) { return Pair.Host.Seconds; }), 3, "s");
	PrintRow("time of the floor", Median([](const FPair& Pair) { return Pair.Floor.Seconds; }), 3, "s");

	// A floor that hardly ever waits shows that the server is not the bottleneck.
	const double Load = Median([](const FPair& Pair) { return Pair.Floor.MainThreadSeconds / Pair.Floor.Seconds; });
	PrintRow("floor working, not waiting", 100 * Load, 0, "%", "at least 90", Load >= 0.9);

	const double Ratio = Median([](const FPair& Pair) { return Pair.Host.Seconds / Pair.Floor.Seconds; });
	PrintRow("time against the floor", Ratio, 2, "x", "at most 1.25", Ratio <= 1.25);

	// Takes off what the host spends on starting and ending. If 0.05 s is left for 1000 joins, the
	// row below shows 50 us.
	const double Busy =
		Median([](const FPair& Pair) { return Pair.Host.MainThreadSeconds - Pair.EmptyHost.MainThreadSeconds; });
	PrintRow("game thread's time for a join", 1e6 * Busy / Players, 1, "us");

	// The limit is meant for every run, so the highest peak is compared, not the median.
	const double Peak = Sorted(Timed, [](const FPair& Pair) { return Pair.Host.PeakMiB; }).back();
	PrintRow("peak memory, highest of the runs", Peak, 1, "MiB", "under 64", Peak < 64);
	return Lost;
}

int ReportSlowBurst(const FNginx& Server, int Players)
{
	std::printf("%d joins, %d ms an answer, one run\n", Players, FNginx::SlowMilliseconds);
	PointHostAt(Server.SlowBaseUrl());
	// The cost here includes the show lines, which the timed runs of ReportBurst leave out.
	const auto [Cost, Lost] = RunAndCountLostChecks(Players);
	PrintRow("checks lost or timed out", Lost, 0, "", "none", Lost == 0);
	PrintRow("time of the host", Cost.Seconds, 3, "s");
	PrintRow("peak memory", Cost.PeakMiB, 1, "MiB", "under 96", Cost.PeakMiB < 96);
	return Lost;
}

/** False if a check was lost. The other figures depend on the machine, so a miss there is only marked. */
bool Report()
{
	// Lives until the end of Report, as every run below but the empty hosts sends its checks to
	// it.
	const FNginx Server;
	std::printf("%-38s %8s %-5s %s\n", "figure (times and ratios are medians)", "measured", "", "target");
	int Lost = ReportBurst(Server, SmallBurst);
	Lost += ReportBurst(Server, LargeBurst);
	Lost += ReportSlowBurst(Server, LargeBurst);

	std::puts("at rest");
	PointHostAt(Server.BaseUrl());
	const double Bytes = MeasureConnectionBytes();
	PrintRow("connection left by each check", Bytes, 0, "bytes", "under 1024", Bytes < 1024);
	const double Idle = MeasureIdleLoad();
	PrintRow("processor use of a waiting host", 100 * Idle, 2, "%", "under 1", Idle < 0.01);
	return Lost == 0;
}
}

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 2)
	{
		std::fputs("Usage: JoinBenchmark SCRATCH_FOLDER\n", stderr);
		return 2;
	}

	try
	{
		// Must come before Report, since the server and the runs all write their files under
		// relative names.
		std::filesystem::current_path(Arguments[1]);
		return Report() ? 0 : 1;
	}
	catch (const std::exception& Error)
	{
		std::fprintf(stderr, "JoinBenchmark: %s\n", Error.what());
		return 1;
	}
}
