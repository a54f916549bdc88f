#include "formats/mapsource/MapSourceSymbols.h"

#include <array>
#include <utility>

#include "formats/TextMatch.h"

namespace {

constexpr std::array<std::pair<uint32_t, uint32_t>, 20> kSymbolCodes{{
    {0, 0x2f09},   {10, 0x6402},  {14, 0x5700},  {18, 0x0},     {21, 0x1612},
    {37, 0x4700},  {38, 0x10048}, {45, 0x2f0b},  {46, 0x640e},  {50, 0x2d09},
    {56, 0x4d00},  {62, 0x4d00},  {76, 0x2f03},  {80, 0x2c02},  {93, 0x6401},
    {94, 0x6402},  {105, 0x660a}, {106, 0x6616}, {107, 0x5900}, {108, 0x5904},
}};

// In the order they are tried: a shorter name can match the start of a longer row.
constexpr std::array<std::pair<std::string_view, uint32_t>, 13> kSymbolNames{{
    {"Building", 0x6402},
    {"Campground", 0x10048},
    {"Car", 0x4d00},
    {"Car Repair", 0x2f03},
    {"Forest", 0x660a},
    {"Museum", 0x2c02},
    {"Park", 0x640e},
    {"Residence", 0x6402},
    {"Skull and Crossbones", 0x5700},
    {"Summit", 0x6616},
    {"Swimming Area", 0x5400},
    {"Truck Stop", 0x0},
    {"Waypoint", 0x0},
}};

}  // namespace

uint32_t SymbolCodeValue(uint32_t code) {
    for (const auto& [symbol, value] : kSymbolCodes)
        if (symbol == code) return value;
    return 0;
}

bool SymbolNameValue(std::string_view name, uint32_t& value) {
    for (const auto& [row, rowValue] : kSymbolNames) {
        if (HasPrefixNoCase(row.data(), row.data() + row.size(), name)) {
            value = rowValue;
            return true;
        }
    }
    return false;
}
