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

/** The length up to and including the first Closer at Start or later; without one, all of Text. */
size_t LengthThrough(std::string_view Text, std::string_view Closer, size_t Start)
{
	const size_t Found = Text.find(Closer, Start);
	return Found == std::string_view::npos ? Text.size() : Found + Closer.size();
}

/** The length of a backslash with the line end that it cancels; else 0. */
size_t SpliceLength(std::string_view Text)
{
	return Text.starts_with("\\\n") ? 2 : Text.starts_with("\\\r\n") ? 3 : 0;
}

size_t LineCommentLength(std::string_view Text)
{
	size_t Index = 0;
	while (Index < Text.size() && Text[Index] != '\n')
	{
		Index += std::max<size_t>(SpliceLength(Text.substr(Index)), 1);
	}
	return Index;
}

/** A quote without a partner, as in the text of an #error, reaches no further than its line. */
size_t QuotedLength(std::string_view Text)
{
	size_t Index = 1;
	while (Index < Text.size() && Text[Index] != '\n')
	{
		if (Text[Index] == Text[0])
		{
			return Index + 1;
		}
		Index += Text[Index] == '\\' ? std::max<size_t>(SpliceLength(Text.substr(Index)), 2) : 1;
	}
	return std::min(Index, Text.size());
}

/** 0 unless Text begins with a raw string. */
size_t RawStringLength(std::string_view Text)
{
	for (const std::string_view Opener : {"R\"", "LR\"", "uR\"", "UR\"", "u8R\""})
	{
		if (Text.starts_with(Opener))
		{
			const std::string_view Delimiter = Text.substr(Opener.size(), Text.find('(') - Opener.size());
			return LengthThrough(Text, ")" + std::string(Delimiter) + "\"", Opener.size());
		}
	}
	return 0;
}
}

std::vector<FToken> Tokenize(std::string_view Source)
{
	std::vector<FToken> Tokens;
	int Line = 1;
	bool bInDirective = false;
	const auto Skip = [&](size_t Length)
	{
		Line += static_cast<int>(std::count(Source.begin(), Source.begin() + Length, '\n'));
		Source.remove_prefix(Length);
	};
	const auto Keep = [&](FToken::EKind Kind, size_t Length)
	{
		const std::string Text(Source.substr(0, Length));
		if (bInDirective)
		{
			Tokens.back().Text += Tokens.back().Text == "#" ? Text : " " + Text;
		}
		else
		{
			Tokens.push_back({Kind, Text, Line});
		}
		Skip(Length);
	};

	// Some editors begin a file with a byte order mark.
	Skip(Source.starts_with("\xEF\xBB\xBF") ? 3 : 0);
	while (!Source.empty())
	{
		const char First = Source[0];
		if (std::isspace(static_cast<unsigned char>(First)))
		{
			bInDirective &= First != '\n';
			Skip(1);
		}
		else if (const size_t Splice = SpliceLength(Source))
		{
			Skip(Splice);
		}
		else if (Source.starts_with("//"))
		{
			Skip(LineCommentLength(Source));
		}
		else if (Source.starts_with("/*"))
		{
			Skip(LengthThrough(Source, "*/", 2));
		}
		else if (First == '#')
		{
			Keep(FToken::Directive, 1);
			bInDirective = true;
		}
		else if (First == '"' || First == '\'')
		{
			Keep(FToken::Literal, QuotedLength(Source));
		}
		else if (const size_t RawString = RawStringLength(Source))
		{
			Keep(FToken::Literal, RawString);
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
	Tokens.push_back({FToken::End, "", Line});
	return Tokens;
}
