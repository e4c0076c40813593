// Takes any bytes as the body of an answer and as the text of a request. A second JSON parser judges the outcome.

#include "BackendJson.h"
#include "BackendRecords.h"
#include "EngineScope.h"
#include "JsonObjectConverter.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace
{
using nlohmann::json;

template <typename TRecord>
bool Read(const FString& Body, TRecord& Record)
{
	return FJsonObjectConverter::JsonObjectStringToUStruct(Body, &Record, 0, 0);
}

/** Lone surrogates in escapes and numbers beyond a double are valid JSON that the other parser refuses. */
bool IsBeyondTheOtherParser(const json::exception& Error)
{
	constexpr int NumberOverflow = 406;
	return Error.id == NumberOverflow || std::strstr(Error.what(), "invalid string: surrogate");
}

void CompareReading(const std::string& Body, bool bRead)
{
	// The other parser skips a byte order mark and takes NUL for the end.
	if (Body.starts_with("\xEF\xBB\xBF") || Body.find('\0') != Body.npos)
	{
		checkf(!bRead, "a byte order mark or a NUL was accepted");
		return;
	}

	try
	{
		const bool bObject = json::parse(Body).is_object();
		checkf(bRead == bObject, "the parsers differ on whether valid JSON is an object");
	}
	catch (const json::exception& Error)
	{
		checkf(!bRead || IsBeyondTheOtherParser(Error), "invalid JSON was accepted");
	}
}

void CheckRequest(const FString& Text, int32 Number)
{
	FRequest_UpdateNumberOfUsers Request;
	Request.instance_id = Text;
	Request.users_count = Number;
	const FString Body = ToJsonBody(Request);

	const json Expected = {{"instance_id", ToUtf8(Text)}, {"users_count", Number}};
	checkf(json::parse(ToUtf8(Body)) == Expected, "a backend would read another request");

	FRequest_UpdateNumberOfUsers Copy;
	checkf(Read(Body, Copy) && Copy.instance_id == Text && Copy.users_count == Number, "a body does not read back");
}

void CheckAnswer(const FString& Body)
{
	FResponse_Login Login;
	FResponse_FindServer Server;
	FResponse_UpdateUser Update;
	FResponse_VerifyUserSession Session;
	Session.global_score = TEXT("before");
	Session.responseCode = 7;

	const bool bRead = Read(Body, Session);
	checkf(Read(Body, Login) == bRead && Read(Body, Server) == bRead && Read(Body, Update) == bRead,
		"success depends on the record");
	checkf(bRead || (Session.global_score == TEXT("before") && Session.responseCode == 7),
		"a failed reading changed the record");
	CompareReading(ToUtf8(Body), bRead);

	// A token goes back to the backend in later requests.
	CheckRequest(Login.token, Session.responseCode);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	static const FEngineScope Engine;

	const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
	int32 Number = 0;
	Bytes.copy(reinterpret_cast<char*>(&Number), sizeof Number);

	// Taken as code units, the bytes also give lone surrogates, which no UTF-8 does.
	std::u16string Units(Size / sizeof(TCHAR), u'\0');
	Bytes.copy(reinterpret_cast<char*>(Units.data()), Units.size() * sizeof(TCHAR));

	for (const FString& Text : {FromUtf8(Bytes), FString(std::move(Units))})
	{
		CheckAnswer(Text);
		CheckRequest(Text, Number);
	}
	return 0;
}
