#include "formats/polish/CAttachmentChain.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string>& Chain() {
    thread_local std::vector<std::string> chain;
    return chain;
}

}  // namespace

CAttachmentChain::CAttachmentChain(std::string canonicalPath) : m_depth(Chain().size()) {
    Chain().push_back(std::move(canonicalPath));
}

CAttachmentChain::~CAttachmentChain() {
    std::vector<std::string>& chain = Chain();
    if (chain.size() > m_depth) chain.resize(m_depth);
}

bool CAttachmentChain::IsLoading(const std::string& canonicalPath) {
    const std::vector<std::string>& chain = Chain();
    return std::find(chain.begin(), chain.end(), canonicalPath) != chain.end();
}
