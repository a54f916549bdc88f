#include "formats/AttachmentAdmission.h"

#include <sys/stat.h>

#include "io/CErrorLog.h"
#include "io/CLoadSession.h"
#include "platform/IPrompts.h"
#include "platform/JobFlags.h"

bool AdmitAttachment(uint32_t offset, const std::string& canonical, const std::string& path,
                     const std::string& written) {
    CLoadSession* const session = CLoadSession::Current();
    if (session == nullptr) return true;
    // A file that cannot be looked at is left to the load, which says why it fails.
    struct stat st {};
    const uint64_t size = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    switch (session->AdmitAttachment(canonical, size)) {
    case CLoadSession::EAdmit::Load: return true;
    case CLoadSession::EAdmit::AlreadyAttached:
        ErrorLog().WarningAt(offset, "Attached file '%s' is already loaded. It will be ignored.", written.c_str());
        return false;
    case CLoadSession::EAdmit::OverLimit:
        ErrorLog().WarningAt(offset, "Attached files may hold %u MB in all. '%s' will be ignored.",
                             static_cast<unsigned>(CLoadSession::kMaxAttachedBytes >> 20), written.c_str());
        return false;
    }
    return true;
}

void NoteFailedAttachment(const std::string& written) {
    if (CLoadSession* const session = CLoadSession::Current())
        session->AddFailedAttachment(written);
    else if (!IsStopRequested())
        Prompts().ErrorBox(CLoadSession::FailedAttachmentsText({written}));
}
