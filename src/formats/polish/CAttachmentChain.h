#pragma once

#include <string>

// The files whose load is under way on this thread, outermost first: a Polish file
// that attaches a file of the chain, directly or through other attachments, would
// otherwise load itself without end. Loads run on the job's worker thread, so the
// chain is kept per thread. An object holds its file in the chain for its lifetime.
class CAttachmentChain {
public:
    explicit CAttachmentChain(std::string canonicalPath);
    ~CAttachmentChain();
    CAttachmentChain(const CAttachmentChain&) = delete;
    CAttachmentChain& operator=(const CAttachmentChain&) = delete;

    static bool IsLoading(const std::string& canonicalPath);
};
