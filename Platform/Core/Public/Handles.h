#pragma once

#include <memory>
#include <unistd.h>
#include <utility>

template <auto Free>
struct TFreeWith
{
	void operator()(auto* Handle) const { Free(Handle); }
};

/** The one owner of a C library's handle, which it gives back through Free. */
template <typename T, auto Free>
using THandle = std::unique_ptr<T, TFreeWith<Free>>;

/** The one owner of a file descriptor. */
class FDescriptor
{
public:
	FDescriptor() = default;
	explicit FDescriptor(int InValue) : Value(InValue) {}
	FDescriptor(FDescriptor&& Other) noexcept : Value(std::exchange(Other.Value, -1)) {}

	FDescriptor& operator=(FDescriptor Other) noexcept
	{
		std::swap(Value, Other.Value);
		return *this;
	}

	~FDescriptor()
	{
		if (IsValid())
		{
			close(Value);
		}
	}

	bool IsValid() const { return Value >= 0; }
	int Get() const { return Value; }

private:
	int Value = -1;
};
