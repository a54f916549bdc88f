#pragma once

#include <cstdint>
#include <string_view>

// A waypoint symbol as a region type: the high 16 bits are the kind, the low 16 the type code.
constexpr uint16_t SymbolKind(uint32_t value) { return static_cast<uint16_t>(value >> 16); }
constexpr uint16_t SymbolTypeCode(uint32_t value) { return static_cast<uint16_t>(value & 0xffff); }

// The region type of a MapSource file's symbol code; 0 for codes without one.
uint32_t SymbolCodeValue(uint32_t code);

// The region type of an exported symbol name: the first row whose name begins with
// the text, ignoring ASCII case. False when no row does.
bool SymbolNameValue(std::string_view name, uint32_t& value);
