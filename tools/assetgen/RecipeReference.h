#pragma once
// The authors' reference of every recipe field, in Markdown, written from the field tables
// (docs/authoring.md holds a copy that a test keeps equal to it).
#include <ostream>

void WriteRecipeReference(std::ostream& out);
