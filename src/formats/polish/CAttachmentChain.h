#pragma once

#include <cstddef>
#include <string>

// The files whose load is under way on this thread, outermost first: a Polish file
// that attaches a file of the chain, directly or through other attachments, would
// otherwise load itself without end. Loads run on the job's worker thread, so the
// chain is kept per thread. An object holds its file in the chain for its lifetime;
// its end also drops entries above it that were left by frames a crash guard abandoned.
class CAttachmentChain {
public:
    explicit CAttachmentChain(std::string canonicalPath);
    ~CAttachmentChain();
    CAttachmentChain(const CAttachmentChain&) = delete;
    CAttachmentChain& operator=(const CAttachmentChain&) = delete;

    static bool IsLoading(const std::string& canonicalPath);

private:
    const size_t m_depth;  // entries below this one
};
