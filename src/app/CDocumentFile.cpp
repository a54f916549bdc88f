#include "app/CDocumentFile.h"

#include <utility>

void CDocumentFile::Set(std::string path, bool native) {
    const std::lock_guard lock(m_mutex);
    m_path = std::move(path);
    m_native = native;
}

void CDocumentFile::SetNative(bool native) {
    const std::lock_guard lock(m_mutex);
    m_native = native;
}

std::string CDocumentFile::Path() const {
    const std::lock_guard lock(m_mutex);
    return m_path;
}

bool CDocumentFile::IsNative() const {
    const std::lock_guard lock(m_mutex);
    return m_native;
}
