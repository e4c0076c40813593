#pragma once

#include <chrono>
#include <string>
#include <unistd.h>
#include <vector>

/** Throws, with the system's reason, if a step has failed. */
void Require(bool bSucceeded, const std::string& Step);

/** What a process took from its start to its end. */
struct FCost
{
	double Seconds = 0;
	double MainThreadSeconds = 0;
	double PeakMiB = 0;
};

/** Owns a child process, which ends with this object or with this process at the latest. */
class FChild
{
public:
	explicit FChild(std::vector<std::string> Command, int Input = STDIN_FILENO, int Output = STDOUT_FILENO);
	FChild(const FChild&) = delete;
	FChild& operator=(const FChild&) = delete;
	~FChild();

	/** The processor time of all its threads so far. */
	double CpuSeconds() const;

	/** Waits for its end, and throws unless that is an exit with status 0. */
	FCost Finish();

private:
	std::string Program;
	std::chrono::steady_clock::time_point Start;
	pid_t Id = 0;
};
