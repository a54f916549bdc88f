#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/CTypeDesc.h"

// The compiled-in catalogue: entry 0 is Unknown, entries 1..452 in key order.
constexpr std::size_t kTypeCatalogueSize = 453;

// The display words of the four kinds: "POI", "point", "polyline", "polygon".
const char* KindName(uint16_t kind);

// Entry whose code is kind * 65536 + type, else the Unknown entry. Never allocates.
const CTypeDesc* FindTypeDesc(uint16_t type, uint16_t kind);

const CTypeDesc* UnknownTypeDesc();

// All entries, Unknown first; an entry's index is its stable position in this span.
std::span<const CTypeDesc> TypeCatalogue();

// Stable index of an entry (its distance from the Unknown entry).
std::size_t TypeIndex(const CTypeDesc* desc);
