#pragma once

#include "Array.h"
#include "Object.h"

/** The handlers of one event, each an object, held weakly, and the name of one of its reflected functions. */
class FMulticastScriptDelegate
{
public:
	/** The function's parameters must be the event's in number, order and type. Duplicates are kept. */
	void Add(const UObject* Object, FStringView FunctionName);

protected:
	void ProcessMulticastDelegate(void* Parameters);

private:
	struct FHandler
	{
		FWeakObjectPtr Object;
		FStringView FunctionName;
	};

	TArray<FHandler> Handlers;
};

template <typename... TParameters>
class TDynamicMulticastDelegate : public FMulticastScriptDelegate
{
public:
	/** The method is passed only so that the compiler checks its parameters. */
	template <typename TObject, typename TOwner>
	void AddMethod(TObject* Object, void (TOwner::*)(TParameters...), FStringView QualifiedName)
	{
		const TOwner* Owner = Object;
		Add(Owner, QualifiedName.substr(QualifiedName.rfind(u':') + 1));
	}
};

#define AddDynamic(Object, Method) AddMethod(Object, Method, TEXT("") #Method)

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Event, Type1, Name1) \
	struct Event : TDynamicMulticastDelegate<Type1> \
	{ \
		static const UFunction* StaticSignature(); \
		void Broadcast(Type1 Name1) { ProcessMulticastDelegate(&Name1); } \
	}

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Event, Type1, Name1, Type2, Name2) \
	struct Event : TDynamicMulticastDelegate<Type1, Type2> \
	{ \
		static const UFunction* StaticSignature(); \
		void Broadcast(Type1 Name1, Type2 Name2) \
		{ \
			struct \
			{ \
				Type1 First; \
				Type2 Second; \
			} Parameters{std::move(Name1), std::move(Name2)}; \
			ProcessMulticastDelegate(&Parameters); \
		} \
	}
