#pragma once

#include "Declarations.h"

/** The text of Name.generated.h: what GENERATED_BODY() stands for in each type of the header. */
std::string GenerateHeader(const std::string& Module, const FHeader& Header);

/** The text of Module.generated.cpp: the registration of the package and of all its types. */
std::string GenerateRegistration(
	const std::string& Module, const std::vector<FHeader>& Headers, const std::vector<FHeader>& UsedHeaders);
