#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// One document's load on this thread: the outermost LoadFile opens it, and the loads of
// the files it attaches, at any depth, run inside it. Attachments may fan out (a file
// that attaches the next twice, and so on) or simply be many and large; the session
// lets each file be attached once per document, bounds the bytes of all attached files
// together, and gathers the attachments that failed so that the user sees one box for
// them at the end instead of one for each.
class CLoadSession {
public:
    // The bytes that all files attached to one document may hold together.
    static constexpr uint64_t kMaxAttachedBytes = uint64_t{1} << 30;

    enum class EAdmit { Load, AlreadyAttached, OverLimit };

    CLoadSession();
    ~CLoadSession();
    CLoadSession(const CLoadSession&) = delete;
    CLoadSession& operator=(const CLoadSession&) = delete;

    // The session of the outermost load running on this thread, or none.
    static CLoadSession* Current();

    // Whether the file at canonicalPath, of size bytes, may be loaded as an attachment;
    // when it may, it counts as attached from now on.
    EAdmit AdmitAttachment(const std::string& canonicalPath, uint64_t size);
    // An attachment, by the name its line gives, that could not be loaded.
    void AddFailedAttachment(std::string name);

    // The text of the box for the failed attachments; empty when none failed.
    static std::string FailedAttachmentsText(const std::vector<std::string>& names);

private:
    void ShowFailedAttachments() const;

    const bool m_outermost;
    std::unordered_set<std::string> m_attached;
    uint64_t m_attachedBytes = 0;
    std::vector<std::string> m_failed;
};
