#pragma once

#include <expat.h>

#include <optional>
#include <string_view>

// Expat reads UTF-8, UTF-16, ISO-8859-1 and ASCII by itself; older GPS programs write GPX
// in their Windows code page ("windows-1251"). This handler describes any single-byte
// encoding that iconv knows to expat; a multi-byte one stays unknown, failing the parse
// with expat's "unknown encoding".
int XMLCALL SingleByteEncoding(void* data, const XML_Char* name, XML_Encoding* info);

// The code page that reads the bytes of a file declared in the XML encoding `name`, for
// quoting its lines: Windows and DOS code pages by their number, UTF-8 as 65001, and
// ISO-8859-1 and ASCII as 1252, which holds every character they print. None for an
// encoding without such a number (KOI8-R, the other ISO 8859 parts).
std::optional<unsigned> QuoteCodePageOfXmlEncoding(std::string_view name);
