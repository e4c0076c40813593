#include "Http.h"

#include "HttpManager.h"
#include "HttpRequest.h"

IMPLEMENT_MODULE(FHttpModule, HTTP)

FHttpModule& FHttpModule::Get()
{
	return FModuleManager::LoadModuleChecked<FHttpModule>(TEXT("HTTP"));
}

void FHttpModule::StartupModule()
{
	float Timeout = 300.0f;
	FString CaFile;
	GConfig->GetFloat(TEXT("HTTP"), TEXT("HttpTimeout"), Timeout, GEngineIni);
	GConfig->GetString(TEXT("HTTP"), TEXT("CaFile"), CaFile, GEngineIni);
	Manager = std::make_shared<FHttpManager>(ToUtf8(CaFile), Timeout);
}

void FHttpModule::ShutdownModule()
{
	Manager.reset();
}

void FHttpModule::SetHttpTimeout(float Seconds)
{
	Manager->GetWorker().SetTimeout(Seconds);
}

float FHttpModule::GetHttpTimeout() const
{
	return Manager->GetWorker().GetTimeout();
}

TSharedRef<IHttpRequest> FHttpModule::CreateRequest()
{
	return TSharedRef<IHttpRequest>(std::make_shared<FHttpRequest>(Manager));
}

void FHttpModule::Tick()
{
	Manager->DeliverCompletions();
}

size_t FHttpModule::CountPendingRequests() const
{
	return Manager->CountPendingRequests();
}

int FHttpModule::GetCompletionDescriptor() const
{
	return Manager->GetWorker().GetFinished().GetDescriptor();
}
