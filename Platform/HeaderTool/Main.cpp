// Reads the reflected declarations of one module's headers and writes their registration.

#include "Checker.h"
#include "Generator.h"
#include "Parser.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
FHeader ReadHeader(const std::string& Path)
{
	const std::ifstream File(Path, std::ios::binary);
	if (!File)
	{
		throw std::runtime_error(Path + ": error: cannot be read");
	}
	std::ostringstream Source;
	Source << File.rdbuf();
	return ParseHeader(Path, Source.str());
}

void WriteFile(const std::filesystem::path& Path, const std::string& Text)
{
	if (!(std::ofstream(Path) << Text << std::flush))
	{
		throw std::runtime_error(Path.string() + ": error: cannot be written");
	}
}

void Reflect(const std::string& Module, const std::filesystem::path& Folder, const std::vector<std::string>& Paths)
{
	std::vector<FHeader> Headers;
	std::vector<FHeader> UsedHeaders;
	std::vector<FHeader>* Group = &Headers;
	for (const std::string& Path : Paths)
	{
		if (Path == "--uses")
		{
			Group = &UsedHeaders;
		}
		else
		{
			Group->push_back(ReadHeader(Path));
		}
	}
	CheckTypes(Headers, UsedHeaders);

	std::filesystem::create_directories(Folder);
	for (const FHeader& Header : Headers)
	{
		const std::string Stem = std::filesystem::path(Header.Path).stem();
		WriteFile(Folder / (Stem + ".generated.h"), GenerateHeader(Module, Header));
	}
	WriteFile(Folder / (Module + ".generated.cpp"), GenerateRegistration(Module, Headers, UsedHeaders));
}
}

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount < 4)
	{
		std::cerr << "Usage: HeaderTool MODULE OUTPUT_FOLDER HEADER... [--uses HEADER...]\n";
		return 2;
	}

	try
	{
		Reflect(Arguments[1], Arguments[2], {Arguments + 3, Arguments + ArgumentCount});
		return 0;
	}
	catch (const std::exception& Error)
	{
		std::cerr << Error.what() << '\n';
		return 1;
	}
}
