#pragma once

#include <string>
#include <string_view>

// UTF-8 text in the form that search compares: lower case, accents and other marks
// taken off Latin, Greek and Cyrillic letters (Ł and ł become l, ß becomes ss), blanks
// kept. Characters outside those scripts pass unchanged.
std::string FoldForSearch(std::string_view utf8);
// Appends the folded text to out.
void AppendFolded(std::string_view utf8, std::string& out);
