#pragma once

#include <string>
#include <vector>

// What a finished child process left behind.
struct SProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// How the child starts beyond its arguments.
struct SProcessSetup {
    std::string inputFile;                  // standard input; empty: /dev/null
    bool errToTerminal = false;             // standard error is a pseudo-terminal
    std::vector<std::string> setVariables;  // "NAME=VALUE"
    std::vector<std::string> unsetVariables;
};

// Runs a program with its arguments (argv[0] is the program's path) and waits for it.
// Standard input is empty. With errToTerminal, standard error is a pseudo-terminal.
SProcessResult RunProcess(const std::vector<std::string>& argv, bool errToTerminal = false);
SProcessResult RunProcess(const std::vector<std::string>& argv, const SProcessSetup& setup);

// Reads a whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);

// A fresh directory, removed with its content at the end of the scope.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The built command-line tool.
inline std::string CliBinary() { return std::string(KARTEO_BINARY_DIR) + "/bin/karteo-cli"; }
