#pragma once

#include "system/CFault.h"
#include "system/COsVersion.h"

class CErrorLog;

// The kind of a fault as the report names it.
const char* FaultKindText(EFaultKind kind);

// Writes the crash report of one fault: a warning, then plain message lines between
// two separators, so that the user can copy it out of the error log and send it in.
void LogFaultReport(const CFault& fault, const COsVersion& os, CErrorLog& log);
