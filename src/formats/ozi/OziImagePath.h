#pragma once

#include <string>
#include <string_view>

// Calibration files come from Windows: their image path may use backslashes and a
// drive letter. A backslash is a folder separator, a drive letter is dropped, and a
// relative path is taken relative to the calibration file's folder.
std::string ResolveImagePath(const std::string& calibrationPath, std::string_view written);

// The second place to look: the calibration file's folder followed by the written
// path's file name (what follows its last backslash or slash).
std::string ImagePathBesideCalibration(const std::string& calibrationPath, std::string_view written);
