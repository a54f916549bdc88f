#pragma once

#include <string>
#include <vector>

// The loaders read files by name (they map them), so a map given as '-' is first copied
// from standard input into a private temporary folder, removed again with this object.
class CStdinCopy {
public:
    CStdinCopy() = default;
    ~CStdinCopy();
    CStdinCopy(const CStdinCopy&) = delete;
    CStdinCopy& operator=(const CStdinCopy&) = delete;

    // Copies all of standard input; false with a reason when it could not.
    bool Take(std::string& error);
    const std::string& Path() const { return m_path; }

    // Takes standard input for the name "-" among the files and puts the copy's path in
    // its place; "-" may be given once.
    bool Substitute(std::vector<std::string>& files, std::string& error);

private:
    std::string m_folder;
    std::string m_path;
};
