#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/CLoadJob.h"

class CDocumentCommands;
class CDocumentFile;
class CMap;
class ILoadJobHost;

// Runs load jobs, one worker thread per job, while the window stays responsive. Open
// replaces the document with the first file and merges the others; Add hands the first
// file to the add-map action and merges the others. StartLoad and StopLoad are called
// on the window thread.
class CJobRunner {
public:
    CJobRunner(CMap& document, CDocumentFile& file, CDocumentCommands& commands, ILoadJobHost& host)
        : m_document(document), m_file(file), m_commands(commands), m_host(host) {}
    // Stops a running job; its thread must not outlive the document.
    ~CJobRunner();
    CJobRunner(const CJobRunner&) = delete;
    CJobRunner& operator=(const CJobRunner&) = delete;

    void StartLoad(const std::vector<std::string>& names, bool open);
    // Asks the running job to stop and waits for its end, serving the window's events.
    void StopLoad();
    bool HasThread() const { return m_thread.joinable(); }
    // The job's thread has run to its end (what it asked of the window may still wait).
    bool JobEnded() const { return m_threadDone; }

private:
    void Run(CLoadJob job);
    bool LoadAll(const CLoadJob& job);
    void SuccessEnd(std::chrono::steady_clock::time_point start);
    void FailureEnd();
    void QuietEnd();
    void SetIdle();

    CMap& m_document;
    CDocumentFile& m_file;
    CDocumentCommands& m_commands;
    ILoadJobHost& m_host;
    std::thread m_thread;
    std::atomic<bool> m_threadDone{true};
};
