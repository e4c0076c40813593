#include "TransferPool.h"

#include <sys/resource.h>

#include <algorithm>

namespace
{
/** Few enough that a burst to a fast server shares its TLS handshakes. */
constexpr size_t MaxActive = 64;

/** A transfer that has gone unanswered for this long is merely waiting, and no longer counts as active. */
constexpr std::chrono::milliseconds Patience(50);

/** Bounds the memory that a slow or silent server can cost. */
constexpr size_t MaxInFlight = 896;

/** A waiting transfer holds one descriptor; an active one may hold this many while it looks up a name. */
constexpr size_t DescriptorsWhileActive = 4;

constexpr size_t MaxBodyBytes = 8 * 1024 * 1024;

/** libcurl keeps every header line, and not all its versions limit them. */
constexpr size_t MaxHeadBytes = 256 * 1024;

/** The process's limit, less a share for everything else in it. */
size_t GetDescriptorBudget()
{
	rlimit Limit{};
	checkf(getrlimit(RLIMIT_NOFILE, &Limit) == 0, "the limit on descriptors cannot be read");
	return Limit.rlim_cur - std::min<rlim_t>(64, Limit.rlim_cur / 2);
}

CURLcode Validate(const FHttpMessage& Message)
{
	if (Message.bMalformed)
	{
		return CURLE_BAD_FUNCTION_ARGUMENT;
	}
	return Message.Body.size() > MaxBodyBytes ? CURLE_FILESIZE_EXCEEDED : CURLE_OK;
}
}

/** A libcurl handle, and the transfer it carries at present. */
class FTransferPool::FChannel
{
public:
	explicit FChannel(const std::string& CaFile)
	{
		// A library that lacks one of these must not run with its own default instead.
		const bool bConfigured = Easy && Set(CURLOPT_PROTOCOLS_STR, "https") && Set(CURLOPT_SSL_VERIFYPEER, 1L) &&
			Set(CURLOPT_SSL_VERIFYHOST, 2L) && (CaFile.empty() || Set(CURLOPT_CAINFO, CaFile.c_str()));
		checkf(bConfigured, "libcurl cannot be set up for verified HTTPS");

		// With a CA directory, libcurl parses the whole bundle again for every connection.
		Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
		Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
		// Empty, rather than unset, overrides the environment.
		Set(CURLOPT_PROXY, "");
		Set(CURLOPT_PATH_AS_IS, 1L);
		// Credentials in a URL would turn into a header that nobody set.
		Set(CURLOPT_DISALLOW_USERNAME_IN_URL, 1L);
		// Abandoning a transfer must not wait for its name look-up.
		Set(CURLOPT_QUICK_EXIT, 1L);
		Set(CURLOPT_NOSIGNAL, 1L);
		Set(CURLOPT_PREREQFUNCTION, &OnConnected);
		Set(CURLOPT_PREREQDATA, this);
		Set(CURLOPT_HEADERFUNCTION, &OnHeaderLine);
		Set(CURLOPT_HEADERDATA, this);
		Set(CURLOPT_WRITEFUNCTION, &OnBodyBytes);
		Set(CURLOPT_WRITEDATA, this);
	}

	CURL* GetHandle() const { return Easy.get(); }
	FHttpClock::time_point GetStartTime() const { return Transfer->StartTime; }

	/** From when the transfer counts as merely waiting. Unknown until it is past its handshake. */
	std::optional<FHttpClock::time_point> GetWaitingTime() const { return WaitingTime; }

	/** Keeps the transfer until Unload, even if it cannot be sent. */
	bool Load(FTransferPtr InTransfer)
	{
		Transfer = std::move(InTransfer);
		WaitingTime.reset();
		HeadBytes = 0;
		bHeadComplete = false;
		const FHttpMessage& Message = Transfer->Message;
		return Set(CURLOPT_URL, Message.Url.c_str()) && SetVerbAndBody(Message) && SetHeaders(Message.Headers);
	}

	FTransferPtr Unload() { return std::move(Transfer); }

	/** Corrects libcurl's verdict, which is success for an answer that ends inside its headers. */
	CURLcode Judge(CURLcode Result) const
	{
		if (Result == CURLE_OK && !bHeadComplete)
		{
			return CURLE_PARTIAL_FILE;
		}
		return Result == CURLE_WRITE_ERROR ? CURLE_FILESIZE_EXCEEDED : Result;
	}

private:
	bool Set(CURLoption Option, auto Value) { return curl_easy_setopt(Easy.get(), Option, Value) == CURLE_OK; }

	bool SetVerbAndBody(const FHttpMessage& Message)
	{
		// HTTPGET undoes whatever method the previous transfer left behind.
		if (!Set(CURLOPT_HTTPGET, 1L) || !Set(CURLOPT_CUSTOMREQUEST, Message.Verb.c_str()))
		{
			return false;
		}
		if (Message.Verb == "GET" && Message.Body.empty())
		{
			return true;
		}
		return Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Message.Body.size())) &&
			Set(CURLOPT_POSTFIELDS, Message.Body.data());
	}

	bool SetHeaders(std::string_view Headers)
	{
		HeaderLines.reset();
		for (std::string Line; !Headers.empty();)
		{
			Line = Headers.substr(0, Headers.find('\n'));
			Headers.remove_prefix(Line.size() + 1);
			// libcurl drops a header with a blank value unless it is written "Name;".
			if (const size_t Colon = Line.find(':'); Colon == Line.find_last_not_of(" \t\v\f"))
			{
				Line.replace(Colon, std::string::npos, ";");
			}
			if (!AddHeaderLine(Line.c_str()))
			{
				return false;
			}
		}
		// "Name:" forbids libcurl to add that header itself.
		return AddHeaderLine("Accept:") && AddHeaderLine("Content-Type:") && AddHeaderLine("Expect:") &&
			Set(CURLOPT_HTTPHEADER, HeaderLines.get());
	}

	bool AddHeaderLine(const char* Line)
	{
		curl_slist* const First = curl_slist_append(HeaderLines.get(), Line);
		if (!HeaderLines)
		{
			HeaderLines.reset(First);
		}
		return First != nullptr;
	}

	/** Called before each request is sent, on a reused connection too. */
	static int OnConnected(void* Context, char*, char*, int, int)
	{
		static_cast<FChannel*>(Context)->WaitingTime = FHttpClock::now() + Patience;
		return CURL_PREREQFUNC_OK;
	}

	static size_t OnHeaderLine(char* Bytes, size_t, size_t Length, void* Context)
	{
		FChannel& Channel = *static_cast<FChannel*>(Context);
		long Status = 0;
		curl_easy_getinfo(Channel.GetHandle(), CURLINFO_RESPONSE_CODE, &Status);
		Channel.Transfer->Status = static_cast<int32>(Status);

		// The blank line of an interim answer ends nothing: the real head is still to come.
		const std::string_view Line(Bytes, Length);
		if (Status >= 200 && (Line == "\r\n" || Line == "\n"))
		{
			Channel.bHeadComplete = true;
		}
		Channel.HeadBytes += Length;
		return Channel.HeadBytes > MaxHeadBytes ? CURL_WRITEFUNC_ERROR : Length;
	}

	static size_t OnBodyBytes(char* Bytes, size_t, size_t Length, void* Context)
	{
		std::string& Answer = static_cast<FChannel*>(Context)->Transfer->Answer;
		if (Answer.size() + Length > MaxBodyBytes)
		{
			return CURL_WRITEFUNC_ERROR;
		}
		Answer.append(Bytes, Length);
		return Length;
	}

	FTransferPtr Transfer;
	std::optional<FHttpClock::time_point> WaitingTime;
	size_t HeadBytes = 0;
	bool bHeadComplete = false;
	THandle<curl_slist, curl_slist_free_all> HeaderLines;
	THandle<CURL, curl_easy_cleanup> Easy{curl_easy_init()};
};

FTransferPool::FLibrary::FLibrary()
{
	checkf(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK, "libcurl cannot start");
}

FTransferPool::FLibrary::~FLibrary()
{
	curl_global_cleanup();
}

FTransferPool::FTransferPool(std::string InCaFile, FTransferQueue& InFinished)
	: CaFile(std::move(InCaFile)), DescriptorBudget(GetDescriptorBudget()), Finished(InFinished),
	  Multi(curl_multi_init())
{
	checkf(Multi, "libcurl cannot start");
}

FTransferPool::~FTransferPool()
{
	for (const FChannel& Channel : Busy)
	{
		curl_multi_remove_handle(Multi.get(), Channel.GetHandle());
	}
}

bool FTransferPool::HasRoom() const
{
	const size_t Active = Busy.size() - WaitingCount;
	return Active < MaxActive && Busy.size() < MaxInFlight &&
		WaitingCount + Active * DescriptorsWhileActive < DescriptorBudget;
}

void FTransferPool::Start(FTransferPtr Transfer, FHttpClock::time_point ExpiredUpTo)
{
	const CURLcode Fault = Transfer->StartTime <= ExpiredUpTo ? CURLE_OPERATION_TIMEDOUT : Validate(Transfer->Message);
	if (Fault != CURLE_OK)
	{
		Finish(std::move(Transfer), Fault);
		return;
	}

	if (Idle.empty())
	{
		Idle.emplace_back(CaFile);
	}
	const auto Channel = Idle.begin();
	Busy.splice(Busy.end(), Idle, Channel);
	if (!Channel->Load(std::move(Transfer)) || curl_multi_add_handle(Multi.get(), Channel->GetHandle()) != CURLM_OK)
	{
		Release(Channel, CURLE_FAILED_INIT);
	}
}

void FTransferPool::Advance(FHttpClock::time_point ExpiredUpTo)
{
	// Spare connections serve the next burst; beyond these, a crowd's are closed as it drains.
	curl_multi_setopt(Multi.get(), CURLMOPT_MAXCONNECTS, static_cast<long>(Busy.size() + MaxActive));

	// Taken first, so that an answer which we were too busy to read is not mistaken for a late one.
	const FHttpClock::time_point Now = FHttpClock::now();
	int Remaining = 0;
	curl_multi_perform(Multi.get(), &Remaining);
	while (const CURLMsg* const Done = curl_multi_info_read(Multi.get(), &Remaining))
	{
		Release(std::ranges::find(Busy, Done->easy_handle, &FChannel::GetHandle), Done->data.result);
	}

	while (!Busy.empty() && Busy.front().GetStartTime() <= ExpiredUpTo)
	{
		Release(Busy.begin(), CURLE_OPERATION_TIMEDOUT);
	}
	CountWaiting(Now);
}

void FTransferPool::Wait(std::span<curl_waitfd> Others, std::chrono::milliseconds Limit)
{
	using namespace std::chrono;
	if (NextWaitingTime && !HasRoom())
	{
		Limit = std::clamp(ceil<milliseconds>(*NextWaitingTime - FHttpClock::now()), 0ms, Limit);
	}
	curl_multi_poll(Multi.get(), Others.data(), Others.size(), static_cast<int>(Limit.count()), nullptr);
}

std::optional<FHttpClock::time_point> FTransferPool::GetOldestStartTime() const
{
	return Busy.empty() ? std::nullopt : std::optional(Busy.front().GetStartTime());
}

void FTransferPool::CountWaiting(FHttpClock::time_point Now)
{
	WaitingCount = 0;
	NextWaitingTime.reset();
	for (const FChannel& Channel : Busy)
	{
		const std::optional<FHttpClock::time_point> Time = Channel.GetWaitingTime();
		if (Time && *Time <= Now)
		{
			++WaitingCount;
		}
		else if (Time)
		{
			NextWaitingTime = std::min(*Time, NextWaitingTime.value_or(*Time));
		}
	}
}

void FTransferPool::Release(FChannelList::iterator Channel, CURLcode Result)
{
	curl_multi_remove_handle(Multi.get(), Channel->GetHandle());
	Finish(Channel->Unload(), Channel->Judge(Result));
	Idle.splice(Idle.begin(), Busy, Channel);
}

void FTransferPool::Finish(FTransferPtr Transfer, CURLcode Result)
{
	Transfer->Failure = Result == CURLE_OK ? nullptr : curl_easy_strerror(Result);
	Finished.Add(std::move(Transfer));
}
