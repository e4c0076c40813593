// The least that a burst of session checks can cost: libcurl posts the host's requests and the answers are thrown away.

#include "Handles.h"
#include "Workload.h"

#include <curl/curl.h>

#include <cstdio>
#include <vector>

namespace
{
constexpr int MaxInFlight = 64;

using FHeaders = THandle<curl_slist, curl_slist_free_all>;
using FTransfer = THandle<CURL, curl_easy_cleanup>;

FHeaders MakeHeaders()
{
	const std::string Authorization = "Authorization: Token " + ApiToken;
	curl_slist* List = nullptr;
	for (const char* Header : {"User-Agent: X-UnrealEngine-Agent", "Content-Type: application/json",
			 "Accept: application/json", Authorization.c_str()})
	{
		// Each append copies the text and returns the head of the list, so Authorization need not
		// outlive this function.
		List = curl_slist_append(List, Header);
	}
	return FHeaders(List);
}

// libcurl aborts a transfer whose callback returns another number than it was handed. The byte
// count is the third parameter alone, because the second is always 1.
size_t Discard(char*, size_t, size_t Size, void*)
{
	return Size;
}

FTransfer MakeTransfer(const std::string& Url, const char* CaFile, const FHeaders& Headers)
{
	FTransfer Transfer(curl_easy_init());
	curl_easy_setopt(Transfer.get(), CURLOPT_URL, Url.c_str());
	curl_easy_setopt(Transfer.get(), CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
	// libcurl keeps only the pointer to the list, so Headers must outlive the transfer. PostChecks
	// declares it first, which destroys it last.
	curl_easy_setopt(Transfer.get(), CURLOPT_HTTPHEADER, Headers.get());
	curl_easy_setopt(Transfer.get(), CURLOPT_WRITEFUNCTION, Discard);
	curl_easy_setopt(Transfer.get(), CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(Transfer.get(), CURLOPT_PROXY, "");
	curl_easy_setopt(Transfer.get(), CURLOPT_CAINFO, CaFile);
	// With a CA directory set, libcurl would parse the bundle again for each connection.
	curl_easy_setopt(Transfer.get(), CURLOPT_CAPATH, nullptr);
	return Transfer;
}

// Keeps up to MaxInFlight transfers going and reuses a handle as soon as its answer is in. For a
// Count of 1000, 64 handles are made up front and the other 936 requests are started from the loop
// below. The first failed transfer, or a status other than 200, ends the whole run with false.
bool PostChecks(const std::string& Url, const char* CaFile, int Count)
{
	const FHeaders Headers = MakeHeaders();
	const THandle<CURLM, curl_multi_cleanup> Multi(curl_multi_init());
	std::vector<FTransfer> Transfers;

	int Started = 0;
	const auto StartNext = [&](CURL* Transfer)
	{
		const std::string Body = "{\r\n\t\"token\": \"" + SessionTokenOf(Started++) + "\"\r\n}";
		// Body ends with this call, so libcurl has to take a copy of it.
		curl_easy_setopt(Transfer, CURLOPT_COPYPOSTFIELDS, Body.c_str());
		curl_multi_add_handle(Multi.get(), Transfer);
	};
	while (Started < Count && Started < MaxInFlight)
	{
		StartNext(Transfers.emplace_back(MakeTransfer(Url, CaFile, Headers)).get());
	}

	for (int Finished = 0, Unused = 0; Finished < Count;)
	{
		curl_multi_poll(Multi.get(), nullptr, 0, 1000, nullptr);
		curl_multi_perform(Multi.get(), &Unused);
		while (const CURLMsg* const Message = curl_multi_info_read(Multi.get(), &Unused))
		{
			CURL* const Transfer = Message->easy_handle;
			long Status = 0;
			curl_easy_getinfo(Transfer, CURLINFO_RESPONSE_CODE, &Status);
			if (Message->data.result != CURLE_OK || Status != 200)
			{
				std::fprintf(stderr, "CurlFloor: status %ld: %s\n", Status, curl_easy_strerror(Message->data.result));
				return false;
			}

			++Finished;
			// Removing the handle invalidates Message, so this comes after its last use. It must
			// also come before StartNext, since a handle cannot be added while it is still in the
			// set.
			curl_multi_remove_handle(Multi.get(), Transfer);
			if (Started < Count)
			{
				StartNext(Transfer);
			}
		}
	}
	return true;
}
}

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 4)
	{
		std::fputs("Usage: CurlFloor BASE_URL CA_FILE COUNT\n", stderr);
		return 2;
	}
	// Nothing is put between the two parts, so the base address must end in a slash, as those of
	// FNginx do.
	const std::string Url = std::string(Arguments[1]) + "v1/users/verify_token/";
	return PostChecks(Url, Arguments[2], std::stoi(Arguments[3])) ? 0 : 1;
}
