#pragma once

#include <array>

// One entry of the View menu's "&Scale" submenu: the ground distance covered by
// 40 pixels, and the scale in metres per pixel that it sets.
struct SScaleEntry {
    const char* text;
    float metresPerPixel;
};

inline constexpr std::array<SScaleEntry, 35> kScaleList{{
    {"10 m", 0.25f},     {"15 m", 0.375f},    {"20 m", 0.5f},      {"30 m", 0.75f},
    {"50 m", 1.25f},     {"70 m", 1.75f},     {"100 m", 2.5f},     {"150 m", 3.75f},
    {"200 m", 5},        {"300 m", 7.5f},     {"500 m", 12.5f},    {"700 m", 17.5f},
    {"1 km", 25},        {"1.5 km", 37.5f},   {"2 km", 50},        {"3 km", 75},
    {"5 km", 125},       {"7 km", 175},       {"10 km", 250},      {"15 km", 375},
    {"20 km", 500},      {"30 km", 750},      {"50 km", 1250},     {"70 km", 1750},
    {"100 km", 2500},    {"150 km", 3750},    {"200 km", 5000},    {"300 km", 7500},
    {"500 km", 12500},   {"700 km", 17500},   {"1000 km", 25000},  {"1200 km", 30000},
    {"1500 km", 37500},  {"2000 km", 50000},  {"3000 km", 75000},
}};

inline constexpr float kMinScale = 0.25f;
inline constexpr float kMaxScale = 75000.0f;
inline constexpr float kStartScale = 500.0f;
// The fourth root of two: four steps halve or double the scale.
inline constexpr float kZoomStep = 1.1892070f;
