#pragma once

#include <expat.h>

// Expat reads UTF-8, UTF-16, ISO-8859-1 and ASCII by itself; older GPS programs write GPX
// in their Windows code page ("windows-1251"). This handler describes any single-byte
// encoding that iconv knows to expat; a multi-byte one stays unknown, failing the parse
// with expat's "unknown encoding".
int XMLCALL SingleByteEncoding(void* data, const XML_Char* name, XML_Encoding* info);
