/*
 * Wraps a std::vector in a small array interface with int32 indexes. Its begin and end let
 * range-based loops and the standard algorithms run over it.
 */
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <utility>
#include <vector>

/** A growable list that owns its elements. */
template <typename T>
class TArray
{
public:
	TArray() = default;
	TArray(std::initializer_list<T> Initial) : Elements(Initial) {}

	void Add(T Element) { Elements.push_back(std::move(Element)); }

	void AddUnique(T Element)
	{
		/* Compares with the elements one by one, so the cost grows with the length of the array. */
		if (std::find(begin(), end(), Element) == end())
		{
			Add(std::move(Element));
		}
	}

	template <typename FPredicate>
	void RemoveAll(FPredicate Predicate)
	{
		std::erase_if(Elements, Predicate);
	}

	/* An index out of range throws std::out_of_range, and so does a negative one, which turns into
	   a huge unsigned number. */
	const T& operator[](int32 Index) const { return Elements.at(Index); }
	bool operator==(const TArray&) const = default;

	auto begin() { return Elements.begin(); }
	auto end() { return Elements.end(); }
	auto begin() const { return Elements.begin(); }
	auto end() const { return Elements.end(); }

private:
	std::vector<T> Elements;
};
