/*
 * Turns blocks of standard input into numbered lines, keeping an unfinished line in Line until a
 * later read completes it.
 */
#include "LineReader.h"

#include <cerrno>
#include <unistd.h>

bool FLineReader::ReadAvailable()
{
	char Block[64 * 1024];
	const ssize_t Count = read(STDIN_FILENO, Block, sizeof Block);
	if (Count < 0 && (errno == EINTR || errno == EAGAIN))
	{
		return true;
	}
	if (Count <= 0)
	{
		// The last line may lack a line end; if nothing is left, the handler gets an empty line.
		EndLine();
		return false;
	}

	std::string_view Rest(Block, Count);
	for (size_t End = Rest.find('\n'); End != std::string_view::npos; End = Rest.find('\n'))
	{
		Line += Rest.substr(0, End);
		Rest.remove_prefix(End + 1);
		EndLine();
	}
	Line += Rest;
	return true;
}

void FLineReader::EndLine()
{
	if (Line.ends_with('\r'))
	{
		Line.pop_back();
	}
	Handler(++Number, Line);
	Line.clear();
}
