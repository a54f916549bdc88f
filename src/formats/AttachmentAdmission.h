#pragma once

#include <cstdint>
#include <string>

// Whether the file that an attachment line names (written, resolved to path, known in
// the chain as canonical) is loaded: not when the document's load has attached it
// before or when it would take the attached files past their bound. Logs why not, at
// the line's offset.
bool AdmitAttachment(uint32_t offset, const std::string& canonical, const std::string& path,
                     const std::string& written);

// An attachment that failed to load; the document's load shows one box for all of them.
void NoteFailedAttachment(const std::string& written);
