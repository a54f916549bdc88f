#pragma once

// Adds the Polish format, the program's native format, to the format registry.
void RegisterPolishFileFormat();
