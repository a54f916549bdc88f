#pragma once

#include <string>
#include <string_view>

// Texts of the status bar and the window title.
inline constexpr std::string_view kStatusNoFiles = "No file(s)";
inline constexpr std::string_view kStatusFailed = "Failed.";
inline constexpr std::string_view kStatusSaving = "Saving map...";
inline constexpr std::string_view kStatusReady = "Ready";
inline constexpr std::string_view kStatusReadyWarnings = "Ready*";
inline constexpr std::string_view kStatusRendering = "Rendering...";

// "Ready*" when the last load or save logged warnings, else "Ready".
std::string_view ReadyText(unsigned warningCount);

// The percent part of the status bar: "% 3d%%".
std::string FormatPercent(int percent);

// The cursor position, latitude first, clamped to the globe: "%s %.5f, %s %.5f".
std::string FormatCursorPosition(float longitude, float latitude);

// "%s - Karteo" with the document's file name, or "Karteo" for a map without one.
std::string FormatWindowTitle(const std::string& fileName);
