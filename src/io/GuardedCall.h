#pragma once

#include <functional>

#include "io/CErrorLog.h"

// Runs body under the crash guard; a processor fault inside it is written to log as a
// crash report and the result is false.
bool CallGuarded(const std::function<bool()>& body, CErrorLog& log);

// Guards body with the program's error log as the report's destination.
inline bool CallGuarded(const std::function<bool()>& body) { return CallGuarded(body, ErrorLog()); }
