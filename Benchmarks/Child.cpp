/*
 * Starts a child process, measures it and reaps it. The constructor forks and executes the
 * command, CpuSeconds reads the clock of the running child, and Finish waits for the end, gathers
 * the cost and reaps. Id ties them together: it is above 0 while there is a child to reap, and
 * Finish sets it to 0 so that the destructor leaves it alone.
 */
#include "Child.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <utility>

void Require(bool bSucceeded, const std::string& Step)
{
	if (!bSucceeded)
	{
		throw std::system_error(errno, std::generic_category(), "cannot " + Step);
	}
}

FChild::FChild(std::vector<std::string> Command, int Input, int Output)
	: Program(Command.front()), Start(std::chrono::steady_clock::now())
{
	std::vector<char*> Arguments;
	for (std::string& Argument : Command)
	{
		Arguments.push_back(Argument.data());
	}
	// execvp finds the end of the arguments by this null pointer.
	Arguments.push_back(nullptr);

	Id = fork();
	Require(Id >= 0, "start " + Program);
	if (Id == 0)
	{
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		dup2(Input, STDIN_FILENO);
		dup2(Output, STDOUT_FILENO);
		execvp(Program.c_str(), Arguments.data());
		std::perror(Program.c_str());
		// Unlike exit, this does not flush the output buffers copied from the parent. The status
		// makes Finish throw.
		_exit(127);
	}
}

FChild::~FChild()
{
	if (Id > 0)
	{
		kill(Id, SIGTERM);
		waitpid(Id, nullptr, 0);
	}
}

double FChild::CpuSeconds() const
{
	clockid_t Clock{};
	timespec Time{};
	Require(clock_getcpuclockid(Id, &Clock) == 0 && clock_gettime(Clock, &Time) == 0, "read the clock of " + Program);
	return static_cast<double>(Time.tv_sec) + static_cast<double>(Time.tv_nsec) / 1e9;
}

FCost FChild::Finish()
{
	// Until it is reaped, the kernel keeps the main thread's own time on the processor.
	siginfo_t End{};
	Require(waitid(P_PID, Id, &End, WEXITED | WNOWAIT) == 0, "wait for " + Program);
	const std::chrono::duration<double> Elapsed = std::chrono::steady_clock::now() - Start;

	const std::string Statistics = "/proc/" + std::to_string(Id) + "/schedstat";
	double Nanoseconds = 0;
	Require(!(std::ifstream(Statistics) >> Nanoseconds).fail(), "read " + Statistics);

	int Status = 0;
	rusage Usage{};
	// Id is cleared before the wait, so even if this throws, the destructor cannot signal a number
	// that another process may have by then.
	Require(wait4(std::exchange(Id, 0), &Status, 0, &Usage) > 0, "reap " + Program);
	if (Status != 0)
	{
		throw std::runtime_error(Program + " failed");
	}
	// Linux gives ru_maxrss in KiB, so 65536 becomes 64 MiB.
	return {Elapsed.count(), Nanoseconds / 1e9, static_cast<double>(Usage.ru_maxrss) / 1024};
}
