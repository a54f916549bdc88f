#pragma once

struct CFileFormat;

// The registry record of the Polish format, the program's native format.
CFileFormat& PolishFileFormat();
