#include "Parser.h"

#include "Tokenizer.h"

#include <filesystem>
#include <map>

namespace
{
/** The flags that each specifier sets. One without flags only matters to the editor. */
using FSpecifiers = std::map<std::string, FFlagNames, FIgnoreCase>;

const FSpecifiers ClassSpecifiers = {
	{"Abstract", {"CLASS_Abstract"}},
	{"Blueprintable", {}},
	{"BlueprintType", {}},
	{"ClassGroup", {}},
	{"config", {"CLASS_Config"}},
	{"DefaultToInstanced", {"CLASS_DefaultToInstanced"}},
	{"EditInlineNew", {"CLASS_EditInlineNew"}},
	{"meta", {}},
	{"MinimalAPI", {"CLASS_MinimalAPI"}},
	{"NotPlaceable", {"CLASS_NotPlaceable"}},
	{"Transient", {"CLASS_Transient"}},
};

const FSpecifiers RecordSpecifiers = {
	{"BlueprintType", {"STRUCT_BlueprintType"}},
	{"meta", {}},
};

const FSpecifiers PropertySpecifiers = {
	{"BlueprintAssignable", {"CPF_BlueprintAssignable"}},
	{"BlueprintReadOnly", {"CPF_BlueprintVisible", "CPF_BlueprintReadOnly"}},
	{"BlueprintReadWrite", {"CPF_BlueprintVisible"}},
	{"Category", {}},
	{"EditAnywhere", {"CPF_Edit"}},
	{"meta", {}},
	{"Replicated", {"CPF_Net"}},
};

const FSpecifiers FunctionSpecifiers = {
	{"BlueprintCallable", {"FUNC_BlueprintCallable"}},
	{"Category", {}},
	{"meta", {}},
};

/** The number of parameters that each event macro takes. */
const std::map<std::string, int> EventMacros = {
	{"DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam", 1},
	{"DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams", 2},
};

/** How each access keyword ends the name of its flag. */
const std::map<std::string, std::string> AccessNames = {
	{"public", "Public"},
	{"protected", "Protected"},
	{"private", "Private"},
};

const FFlagNames ParameterFlags = {"CPF_Parm", "CPF_NativeAccessSpecifierPublic"};

bool IsMemberMacro(const std::string& Text)
{
	return Text == "UPROPERTY" || Text == "UFUNCTION" || Text == "GENERATED_BODY";
}

bool IsTypeMacro(const std::string& Text)
{
	return Text == "UCLASS" || Text == "USTRUCT" || EventMacros.contains(Text);
}

class FParser
{
public:
	FParser(const std::string& Path, std::string_view Source) : Tokens(Tokenize(Source)) { Header.Path = Path; }

	FHeader Parse()
	{
		RefuseConditionalReflection();
		while (Peek().Kind != FToken::End)
		{
			if (Peek().Kind == FToken::Directive && Peek().Text.starts_with("#include"))
			{
				LastInclude = Next().Text;
			}
			else if (Accept("UCLASS"))
			{
				Header.Classes.push_back(ParseClass());
			}
			else if (Accept("USTRUCT"))
			{
				Header.Records.push_back(ParseRecord());
			}
			else if (EventMacros.contains(Peek().Text))
			{
				Header.Events.push_back(ParseEvent());
			}
			else
			{
				SkipUnreflected();
			}
		}
		return Header;
	}

private:
	[[noreturn]] void Fail(int Line, const std::string& Message) const
	{
		throw FHeaderError(Header.Path, Line, Message);
	}

	/** The tool evaluates no condition, so it cannot tell whether the compiler sees what stands under one. */
	void RefuseConditionalReflection() const
	{
		// The directives of the open conditionals, innermost last.
		std::vector<const FToken*> Open;
		for (const FToken& Token : Tokens)
		{
			const std::string& Text = Token.Text;
			if (Text.starts_with("#if"))
			{
				Open.push_back(&Token);
			}
			else if (Text.starts_with("#el") && !Open.empty())
			{
				Open.back() = &Token;
			}
			else if (Text.starts_with("#endif") && !Open.empty())
			{
				Open.pop_back();
			}
			else if ((IsMemberMacro(Text) || IsTypeMacro(Text)) && !Open.empty() && !IsIncludeGuard(*Open.back()))
			{
				Fail(Token.Line,
					Text + " cannot stand under '" + Open.back()->Text + "' of line " +
						std::to_string(Open.back()->Line) + ", since the header tool evaluates no condition");
			}
		}
	}

	/** Whether the header opens with this directive, as "#ifndef X" and then "#define X". */
	bool IsIncludeGuard(const FToken& Directive) const
	{
		const std::string Opener = "#ifndef ";
		const size_t First = Tokens[0].Text == "#pragma once" ? 1 : 0;
		return &Directive == &Tokens[First] && Directive.Text.starts_with(Opener) &&
			(Tokens[First + 1].Text + " ").starts_with("#define " + Directive.Text.substr(Opener.size()) + " ");
	}

	const FToken& Peek() const { return Tokens[Position]; }

	const FToken& Next()
	{
		if (Peek().Kind == FToken::End)
		{
			Fail(Peek().Line, "the file ends inside a declaration");
		}
		return Tokens[Position++];
	}

	bool Accept(std::string_view Text)
	{
		const bool bFound = Peek().Text == Text;
		Position += bFound ? 1 : 0;
		return bFound;
	}

	void Expect(const std::string& Text)
	{
		if (!Accept(Text))
		{
			Fail(Peek().Line, "expected '" + Text + "' but found '" + Peek().Text + "'");
		}
	}

	const std::string& ExpectWord(const std::string& What)
	{
		if (Peek().Kind != FToken::Word)
		{
			Fail(Peek().Line, "expected " + What + " but found '" + Peek().Text + "'");
		}
		return Next().Text;
	}

	/** Passes over one token, or one bracketed group, in which nothing may ask for reflection. */
	void SkipUnreflected()
	{
		int Depth = 0;
		do
		{
			const FToken& Token = Next();
			const std::string& Text = Token.Text;
			if (IsMemberMacro(Text))
			{
				Fail(Token.Line, Text + " must stand directly inside a reflected type that can have one");
			}
			if (IsTypeMacro(Text))
			{
				Fail(Token.Line, Text + " must stand at the top level of the header");
			}
			Depth += Text == "{" || Text == "(" ? 1 : Text == "}" || Text == ")" ? -1 : 0;
		} while (Depth > 0);
	}

	FFlagNames ParseSpecifiers(const std::string& Macro, const FSpecifiers& Known, std::string* OutConfigName = nullptr)
	{
		FFlagNames Flags;
		Expect("(");
		for (bool bFirst = true; !Accept(")"); bFirst = false)
		{
			if (!bFirst)
			{
				Expect(",");
			}
			const int Line = Peek().Line;
			const std::string& Name = ExpectWord("a specifier");
			const auto Found = Known.find(Name);
			if (Found == Known.end())
			{
				Fail(Line, "unknown " + Macro + " specifier '" + Name + "'");
			}
			Flags.insert(Flags.end(), Found->second.begin(), Found->second.end());

			if (Found->first == "config")
			{
				Expect("=");
				*OutConfigName = ExpectWord("a configuration category");
			}
			else if (Found->second.empty() && Accept("="))
			{
				SkipUnreflected();
			}
		}
		return Flags;
	}

	/** Gives the type without blanks. Whether it can be reflected shows once all headers are read. */
	std::string ParseType()
	{
		if (Peek().Text == "const")
		{
			Fail(Peek().Line, "a const type cannot be reflected");
		}
		Accept("class");
		std::string Type = ExpectWord("a type");
		while (Accept("::"))
		{
			Type += "::" + ExpectWord("a type");
		}
		if (Accept("<"))
		{
			Type += "<" + ParseType();
			while (Accept(","))
			{
				Type += "," + ParseType();
			}
			Expect(">");
			Type += ">";
		}
		return Accept("*") ? Type + "*" : Type;
	}

	FValueDeclaration ParseProperty(const std::string& Access)
	{
		FValueDeclaration Property;
		Property.Flags = ParseSpecifiers("UPROPERTY", PropertySpecifiers);
		Property.Flags.push_back("CPF_NativeAccessSpecifier" + Access);
		Property.Line = Peek().Line;
		Property.Type = ParseType();
		Property.Name = ExpectWord("the property's name");
		if (Peek().Text == "=" || Peek().Text == "{")
		{
			while (Peek().Text != ";" && Peek().Text != ",")
			{
				SkipUnreflected();
			}
		}
		Expect(";");
		return Property;
	}

	FFunctionDeclaration ParseFunction(const std::string& Access)
	{
		FFunctionDeclaration Function;
		Function.Flags = ParseSpecifiers("UFUNCTION", FunctionSpecifiers);
		Function.Flags.insert(Function.Flags.end(), {"FUNC_Native", "FUNC_" + Access});
		if (Accept("static"))
		{
			Function.Flags.emplace_back("FUNC_Static");
		}
		if (!Accept("virtual"))
		{
			Function.Flags.emplace_back("FUNC_Final");
		}

		FValueDeclaration Result{Peek().Line, ParseType(), "ReturnValue", ParameterFlags};
		Function.Line = Peek().Line;
		Function.Name = ExpectWord("the function's name");
		Expect("(");
		while (!Accept(")"))
		{
			if (!Function.Parameters.empty())
			{
				Expect(",");
			}
			FValueDeclaration Parameter{Peek().Line, ParseType(), "", ParameterFlags};
			if (Accept("&"))
			{
				Parameter.Flags.emplace_back("CPF_OutParm");
				Function.Flags.emplace_back("FUNC_HasOutParms");
			}
			Parameter.Name = ExpectWord("the parameter's name");
			Function.Parameters.push_back(Parameter);
		}

		if (Result.Type != "void")
		{
			Result.Flags.insert(Result.Flags.end(), {"CPF_OutParm", "CPF_ReturnParm"});
			Function.Parameters.push_back(Result);
		}
		return Function;
	}

	FFunctionDeclaration ParseEvent()
	{
		const int ParameterCount = EventMacros.at(Next().Text);
		FFunctionDeclaration Event;
		Event.Flags = {"FUNC_MulticastDelegate", "FUNC_Delegate", "FUNC_Public"};
		Expect("(");
		Event.Line = Peek().Line;
		Event.Name = ExpectWord("the event type's name");
		for (int Index = 0; Index < ParameterCount; ++Index)
		{
			Expect(",");
			FValueDeclaration Parameter{Peek().Line, ParseType(), "", ParameterFlags};
			Expect(",");
			Parameter.Name = ExpectWord("the parameter's name");
			Event.Parameters.push_back(Parameter);
		}
		Expect(")");
		return Event;
	}

	/** Reads "class MODULE_API Name" or the like, and tells whether the export mark was there. */
	bool ParseName(const std::string& Keyword, FTypeDeclaration& Type)
	{
		Type.Line = Peek().Line;
		const std::string Generated = "\"" + std::filesystem::path(Header.Path).stem().string() + ".generated.h\"";
		if (LastInclude.find(Generated) == std::string::npos)
		{
			Fail(Type.Line, "the last include before a reflected type must be " + Generated);
		}

		Expect(Keyword);
		const bool bExported = Peek().Text.ends_with("_API");
		Position += bExported ? 1 : 0;
		Type.Name = ExpectWord("the type's name");
		return bExported;
	}

	FTypeDeclaration ParseClass()
	{
		FTypeDeclaration Class;
		Class.Flags = ParseSpecifiers("UCLASS", ClassSpecifiers, &Class.ConfigName);
		if (ParseName("class", Class))
		{
			Class.Flags.emplace_back("CLASS_RequiredAPI");
		}
		Expect(":");
		Expect("public");
		Class.Base = ExpectWord("the base class");
		ParseBody(Class);
		return Class;
	}

	FTypeDeclaration ParseRecord()
	{
		FTypeDeclaration Record;
		Record.Flags = ParseSpecifiers("USTRUCT", RecordSpecifiers);
		ParseName("struct", Record);
		ParseBody(Record);
		return Record;
	}

	void ParseBody(FTypeDeclaration& Type)
	{
		const bool bClass = !Type.Base.empty();
		const std::string DefaultAccess = bClass ? "Private" : "Public";
		std::string Access = DefaultAccess;

		Expect("{");
		while (!Accept("}"))
		{
			if (AccessNames.contains(Peek().Text) && Tokens[Position + 1].Text == ":")
			{
				Access = AccessNames.at(Next().Text);
			}
			else if (Accept("GENERATED_BODY"))
			{
				Type.BodyLine = Peek().Line;
				Access = DefaultAccess;
			}
			else if (Accept("UPROPERTY"))
			{
				Type.Properties.push_back(ParseProperty(Access));
			}
			else if (bClass && Accept("UFUNCTION"))
			{
				Type.Functions.push_back(ParseFunction(Access));
			}
			else
			{
				Type.bDeclaresConstructor |=
					Peek().Text == Type.Name && Tokens[Position + 1].Text == "(" && Tokens[Position - 1].Text != "~";
				SkipUnreflected();
			}
		}

		if (Type.BodyLine == 0)
		{
			Fail(Type.Line, Type.Name + " needs GENERATED_BODY()");
		}
	}

	const std::vector<FToken> Tokens;
	size_t Position = 0;
	std::string LastInclude;
	FHeader Header;
};
}

FHeader ParseHeader(const std::string& Path, std::string_view Source)
{
	return FParser(Path, Source).Parse();
}
