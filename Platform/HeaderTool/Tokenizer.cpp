#include "Tokenizer.h"

#include <algorithm>
#include <cctype>

namespace
{
bool IsWordCharacter(unsigned char Char)
{
	return std::isalnum(Char) || Char == '_';
}

size_t WordLength(std::string_view Text)
{
	// A quote inside a number separates digits.
	const bool bNumber = std::isdigit(static_cast<unsigned char>(Text[0]));
	const auto Continues = [&](char Char) { return IsWordCharacter(Char) || (bNumber && Char == '\''); };
	return std::find_if_not(Text.begin(), Text.end(), Continues) - Text.begin();
}

/** The length up to and including the next Closer that no backslash protects. */
size_t LengthThrough(std::string_view Text, char Closer)
{
	size_t Index = 1;
	while (Index < Text.size() && Text[Index] != Closer)
	{
		const bool bEscapesLineEnd = Text.substr(Index).starts_with("\\\r\n");
		Index += bEscapesLineEnd ? 3 : Text[Index] == '\\' ? 2 : 1;
	}
	return std::min(Index + 1, Text.size());
}

size_t BlockCommentLength(std::string_view Text)
{
	const size_t Closer = Text.find("*/", 2);
	return Closer == std::string_view::npos ? Text.size() : Closer + 2;
}
}

std::vector<FToken> Tokenize(std::string_view Source)
{
	std::vector<FToken> Tokens;
	int Line = 1;
	const auto Skip = [&](size_t Length)
	{
		Line += static_cast<int>(std::count(Source.begin(), Source.begin() + Length, '\n'));
		Source.remove_prefix(Length);
	};
	const auto Keep = [&](FToken::EKind Kind, size_t Length)
	{
		Tokens.push_back({Kind, std::string(Source.substr(0, Length)), Line});
		Skip(Length);
	};

	while (!Source.empty())
	{
		const char First = Source[0];
		if (std::isspace(static_cast<unsigned char>(First)))
		{
			Skip(1);
		}
		else if (Source.starts_with("//"))
		{
			Skip(LengthThrough(Source, '\n'));
		}
		else if (Source.starts_with("/*"))
		{
			Skip(BlockCommentLength(Source));
		}
		else if (First == '#')
		{
			Keep(FToken::Directive, LengthThrough(Source, '\n'));
		}
		else if (First == '"' || First == '\'')
		{
			Keep(FToken::Literal, LengthThrough(Source, First));
		}
		else if (IsWordCharacter(First))
		{
			Keep(FToken::Word, WordLength(Source));
		}
		else
		{
			Keep(FToken::Symbol, Source.starts_with("::") ? 2 : 1);
		}
	}
	Keep(FToken::End, 0);
	return Tokens;
}
