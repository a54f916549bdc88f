#include "io/CLoadSession.h"

#include "io/Printf.h"
#include "platform/IPrompts.h"
#include "platform/JobFlags.h"

namespace {

thread_local CLoadSession* t_session = nullptr;

}  // namespace

CLoadSession::CLoadSession() : m_outermost(t_session == nullptr) {
    if (m_outermost) t_session = this;
}

CLoadSession::~CLoadSession() {
    if (!m_outermost) return;
    t_session = nullptr;
    // The user who stopped the load asked for its end and needs no box.
    if (!m_failed.empty() && !IsStopRequested()) ShowFailedAttachments();
}

CLoadSession* CLoadSession::Current() { return t_session; }

CLoadSession::EAdmit CLoadSession::AdmitAttachment(const std::string& canonicalPath, uint64_t size) {
    if (m_attached.count(canonicalPath) != 0) return EAdmit::AlreadyAttached;
    if (size > kMaxAttachedBytes - m_attachedBytes) return EAdmit::OverLimit;
    m_attached.insert(canonicalPath);
    m_attachedBytes += size;
    return EAdmit::Load;
}

void CLoadSession::AddFailedAttachment(std::string name) { m_failed.push_back(std::move(name)); }

std::string CLoadSession::FailedAttachmentsText(const std::vector<std::string>& names) {
    if (names.empty()) return {};
    if (names.size() == 1)
        return StrPrintf("Can't load the attached file\n%s\n\nSee Error Log for details.", names.front().c_str());
    return StrPrintf("Can't load %zu attached files.\n\nSee Error Log for details.", names.size());
}

void CLoadSession::ShowFailedAttachments() const {
    try {
        Prompts().ErrorBox(FailedAttachmentsText(m_failed));
    } catch (...) {
        // A box that cannot be shown must not end the program from a destructor; the
        // error log holds every failure.
    }
}
