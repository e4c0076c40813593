#pragma once

#include "Events.h"
#include "Object.h"

// The header tool reads these; the compiler does not.
#define UCLASS(...)
#define USTRUCT(...)
#define UPROPERTY(...)
#define UFUNCTION(...)

/** Stands for the macro that the header's generated file defines for this very line. */
#define GENERATED_BODY() GENERATED_BODY_AT(CURRENT_FILE_ID, __LINE__)
#define GENERATED_BODY_AT(File, Line) GENERATED_BODY_NAME(File, Line)
#define GENERATED_BODY_NAME(File, Line) File##_##Line

/** The generated code of one type, which may reach its private members. */
template <typename T>
struct TGenerated;

#define DECLARE_RECORD(Record) \
	friend struct TGenerated<Record>; \
\
public: \
	static UScriptStruct* StaticStruct();

#define DECLARE_CLASS(Class, Base) \
	friend struct TGenerated<Class>; \
\
public: \
	using Super = Base; \
	static UClass* StaticClass();

#define DEFINE_STANDARD_CONSTRUCTOR(Class) \
	explicit Class(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) \
	{ \
	}
