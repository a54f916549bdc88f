#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the
// end of the scope.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // A new folder inside, made with mode 0700 (the runtime folder must be private).
    std::string MakeFolder(const std::string& name) const;

private:
    std::string m_path;
};
