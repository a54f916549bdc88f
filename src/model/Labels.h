#pragma once

#include <string>
#include <string_view>

struct CRgn;

// True when every character can be coded in the map compiler's 6-bit label set.
bool IsLabel6Bit(std::string_view text);

// The region's label and type name as shown in action names, lists and tooltips.
std::string RegionDescription(const CRgn& rgn);
