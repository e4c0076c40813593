#include "JsonReader.h"

#include <algorithm>

namespace
{
/** Each Read function consumes one thing and tells whether it was well formed. */
class FJsonReader
{
public:
	explicit FJsonReader(FStringView Json) : Rest(Json) {}

	bool ReadDocument(const FJsonMemberVisitor& Visit)
	{
		const bool bObject = AcceptToken(u'{') && (AcceptToken(u'}') || (ReadMembers(Visit) && AcceptToken(u'}')));
		SkipWhitespace();
		return bObject && Rest.empty();
	}

private:
	bool ReadMembers(const FJsonMemberVisitor& Visit)
	{
		do
		{
			FString Name;
			FJsonValue Value;
			if (!ReadName(Name) || !ReadValue(Value))
			{
				return false;
			}
			Visit(Name, std::move(Value));
		} while (AcceptToken(u','));
		return true;
	}

	bool ReadName(FString& Name) { return AcceptToken(u'"') && ReadRestOfString(Name) && AcceptToken(u':'); }

	bool ReadValue(FJsonValue& Value)
	{
		// The brackets still to come, innermost last.
		std::u16string Closers;
		// All that follows the first element, or stands inside an object, is only checked.
		FJsonValue Discarded;
		FJsonValue* Target = &Value;

		while (true)
		{
			if (!Closers.empty() && Closers.back() == u'}' && !ReadName(Discarded.Text))
			{
				return false;
			}

			if (AcceptToken(u'['))
			{
				if (!AcceptToken(u']'))
				{
					Target->bInArray = true;
					Closers += u']';
					continue;
				}
				Target->Kind = FJsonValue::EmptyArray;
			}
			else if (AcceptToken(u'{'))
			{
				Target->Kind = FJsonValue::Object;
				if (!AcceptToken(u'}'))
				{
					Target = &Discarded;
					Closers += u'}';
					continue;
				}
			}
			else if (!ReadScalar(*Target))
			{
				return false;
			}

			Target = &Discarded;
			while (!Closers.empty() && AcceptToken(Closers.back()))
			{
				Closers.pop_back();
			}
			if (Closers.empty() || !AcceptToken(u','))
			{
				return Closers.empty();
			}
		}
	}

	bool ReadScalar(FJsonValue& Value)
	{
		static constexpr std::pair<FStringView, FJsonValue::EKind> Words[] = {
			{u"null", FJsonValue::Null}, {u"true", FJsonValue::True}, {u"false", FJsonValue::False}};

		if (AcceptToken(u'"'))
		{
			Value.Kind = FJsonValue::String;
			return ReadRestOfString(Value.Text);
		}
		for (const auto& [Word, Kind] : Words)
		{
			if (Rest.starts_with(Word))
			{
				Rest.remove_prefix(Word.size());
				Value.Kind = Kind;
				return true;
			}
		}

		const FStringView Start = Rest;
		const bool bNumber = ReadNumber();
		Value.Kind = FJsonValue::Number;
		Value.Text = FString(Start.substr(0, Start.size() - Rest.size()));
		return bNumber;
	}

	bool ReadNumber()
	{
		Accept(u'-');
		if (!Accept(u'0') && !ReadDigits())
		{
			return false;
		}
		if (Accept(u'.') && !ReadDigits())
		{
			return false;
		}
		if (!Accept(u'e') && !Accept(u'E'))
		{
			return true;
		}
		if (!Accept(u'+'))
		{
			Accept(u'-');
		}
		return ReadDigits();
	}

	bool ReadDigits() { return !TakeWhile(FChar::IsDigit).empty(); }

	bool ReadRestOfString(FString& Text)
	{
		Text.Empty();
		while (true)
		{
			Text += TakeWhile([](TCHAR Char) { return Char >= u' ' && Char != u'"' && Char != u'\\'; });
			if (Accept(u'"'))
			{
				return true;
			}
			if (!Accept(u'\\') || !ReadEscape(Text))
			{
				return false;
			}
		}
	}

	bool ReadEscape(FString& Text)
	{
		if (Accept(u'u'))
		{
			return ReadCodeUnit(Text);
		}
		const size_t Index = TakeOneOf(u"\"\\/bfnrt");
		if (Index == FStringView::npos)
		{
			return false;
		}
		Text += u"\"\\/\b\f\n\r\t"[Index];
		return true;
	}

	bool ReadCodeUnit(FString& Text)
	{
		size_t Unit = 0;
		for (int Place = 0; Place < 4; ++Place)
		{
			const size_t Index = TakeOneOf(u"0123456789abcdef0123456789ABCDEF");
			if (Index == FStringView::npos)
			{
				return false;
			}
			Unit = Unit * 16 + Index % 16;
		}
		Text += static_cast<TCHAR>(Unit);
		return true;
	}

	bool Accept(TCHAR Char) { return TakeOneOf({&Char, 1}) == 0; }

	bool AcceptToken(TCHAR Char)
	{
		SkipWhitespace();
		return Accept(Char);
	}

	void SkipWhitespace()
	{
		TakeWhile([](TCHAR Char) { return Char == u' ' || Char == u'\t' || Char == u'\n' || Char == u'\r'; });
	}

	/** Consumes the next character if it is among Choices, and gives its place there; else npos. */
	size_t TakeOneOf(FStringView Choices)
	{
		const size_t Index = Rest.empty() ? FStringView::npos : Choices.find(Rest.front());
		Rest.remove_prefix(Index == FStringView::npos ? 0 : 1);
		return Index;
	}

	template <typename FPredicate>
	FStringView TakeWhile(FPredicate Predicate)
	{
		const FStringView Taken(Rest.begin(), std::find_if_not(Rest.begin(), Rest.end(), Predicate));
		Rest.remove_prefix(Taken.size());
		return Taken;
	}

	FStringView Rest;
};
}

bool ReadJsonObject(FStringView Json, const FJsonMemberVisitor& Visit)
{
	return FJsonReader(Json).ReadDocument(Visit);
}
