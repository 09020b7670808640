#pragma once
// Small text helpers shared by the table and script readers.
#include "files/NoCase.h"
#include "platform/Text.h"

// A value enclosed in double quotes loses them, and each doubled quote inside becomes one; any
// other value is returned as it stands.
WString Unquote(WStringView column);

// Splits a line (its first 255 units) into tokens: outputs 1 to 4 receive tokens 1 to 4, output 5
// token 5 and every later token appended without separators. Every present output is cleared
// first; filling stops at the first absent output or missing token.
void SplitFields(WStringView line, WStringView separators, WString* field1, WString* field2,
                 WString* field3, WString* field4, WString* field5);

// The part after the last backslash, or the whole path when it has none.
WStringView FileNamePart(WStringView path);

// The leading decimal number of a text (its first 31 units, read as ASCII), 0 when it has none or
// it is "nan".
double TextToFloat(WStringView text);
