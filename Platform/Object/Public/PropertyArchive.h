#pragma once

#include "Object.h"

#include <string>
#include <string_view>

/** The object's reflected numbers, texts and lists of numbers, as bytes. References and events are not saved. */
std::string SaveProperties(const UObject& Object);

/** False, with the object as it was, if the archive is truncated, corrupt or of another class. */
bool LoadProperties(UObject& Object, std::string_view Archive);
