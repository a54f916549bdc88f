#pragma once

#include <string>
#include <string_view>

// Appends text as a JSON string literal, quotes included. The text must be UTF-8;
// quotes, backslashes and control characters are escaped.
void AppendJsonString(std::string& out, std::string_view utf8);

// Appends the shortest decimal text that reads back as the same float, without exponent.
void AppendJsonNumber(std::string& out, float value);
