#include "system/CHeapGrowthStep.h"

#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// The C library's own step (M_TOP_PAD's default), which the destructor puts back.
constexpr int kDefaultStep = 128 * 1024;
#endif

}  // namespace

CHeapGrowthStep::CHeapGrowthStep(std::size_t step) {
#if defined(__GLIBC__)
    const int pad = step > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(step);
    m_set = pad > kDefaultStep && mallopt(M_TOP_PAD, pad) == 1;
#else
    static_cast<void>(step);
#endif
}

CHeapGrowthStep::~CHeapGrowthStep() {
#if defined(__GLIBC__)
    if (m_set) mallopt(M_TOP_PAD, kDefaultStep);
#endif
}
