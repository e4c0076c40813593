#pragma once

#include "Declarations.h"

#include <string_view>

/** Reads the reflected declarations of a header and passes over all else. Throws FHeaderError. */
FHeader ParseHeader(const std::string& Path, std::string_view Source);
