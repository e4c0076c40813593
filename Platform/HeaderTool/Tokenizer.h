#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FToken
{
	enum EKind
	{
		Word,
		Literal,
		Symbol,
		/** A whole preprocessor line, with single blanks between its tokens: "#define A ( B )". */
		Directive,
		End
	};

	EKind Kind;
	std::string Text;
	int Line;
};

/** Splits C++ text into tokens, without its comments. The last token is an End. */
std::vector<FToken> Tokenize(std::string_view Source);
