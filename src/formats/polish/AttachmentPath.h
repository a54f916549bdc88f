#pragma once

#include <string>
#include <string_view>

// The path of a file named by an attachment line of referringFile. Files made on
// Windows use backslashes and drive letters: a backslash is a folder separator, a
// drive letter is dropped (what follows it is taken from the root when it starts with
// a separator), and a relative path is taken relative to referringFile's folder.
std::string ResolveAttachmentPath(const std::string& referringFile, std::string_view written);

// The path by which a file is known in the chain of attachments: its real path when
// it exists, else the path itself.
std::string CanonicalFilePath(const std::string& path);

// Confines the files that attachment lines name to one folder and what lies below it;
// any other path resolves to a name there that does not exist. For running untrusted
// maps in a sandbox (the fuzz targets); empty (the default) confines nothing.
void ConfineAttachmentsTo(std::string folder);
