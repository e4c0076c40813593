#pragma once

#include "Declarations.h"

/**
 * Makes sure that every type the headers name is known, here or in the headers they use, and can be reflected where it
 * stands, and that no reflected name hides another. Throws FHeaderError.
 */
void CheckTypes(const std::vector<FHeader>& Headers, const std::vector<FHeader>& UsedHeaders);
