#include "geo/CProjection.h"

#include <proj.h>

#include <cmath>

namespace {

constexpr const char* kWgs84 = "+proj=longlat +datum=WGS84 +no_defs +type=crs";

// A context of its own, quiet: PROJ would print its complaints on the console.
PJ_CONTEXT* NewContext() {
    PJ_CONTEXT* context = proj_context_create();
    if (context != nullptr) proj_log_level(context, PJ_LOG_NONE);
    return context;
}

}  // namespace

std::unique_ptr<CProjection> CProjection::Create(const std::string& target, std::string& error) {
    std::unique_ptr<CProjection> projection(new CProjection());
    projection->m_target = target;
    projection->m_context = NewContext();
    if (projection->m_context == nullptr) {
        error = "no PROJ context";
        return nullptr;
    }
    PJ* raw = proj_create_crs_to_crs(projection->m_context, kWgs84, target.c_str(), nullptr);
    if (raw == nullptr) {
        error = proj_context_errno_string(projection->m_context, proj_context_errno(projection->m_context));
        return nullptr;
    }
    // Longitude first, whatever axis order the target's authority gives.
    projection->m_transform = proj_normalize_for_visualization(projection->m_context, raw);
    proj_destroy(raw);
    if (projection->m_transform == nullptr) {
        error = proj_context_errno_string(projection->m_context, proj_context_errno(projection->m_context));
        return nullptr;
    }
    return projection;
}

CProjection::~CProjection() {
    proj_destroy(m_transform);
    proj_context_destroy(m_context);
}

std::unique_ptr<CProjection> CProjection::Clone() const {
    std::unique_ptr<CProjection> copy(new CProjection());
    copy->m_target = m_target;
    copy->m_context = NewContext();
    if (copy->m_context == nullptr) return nullptr;
    copy->m_transform = proj_clone(copy->m_context, m_transform);
    if (copy->m_transform == nullptr) return nullptr;
    return copy;
}

bool CProjection::Forward(double* x, double* y, size_t count) const { return Transform(PJ_FWD, x, y, count); }
bool CProjection::Inverse(double* x, double* y, size_t count) const { return Transform(PJ_INV, x, y, count); }

bool CProjection::Transform(int direction, double* x, double* y, size_t count) const {
    const size_t done = proj_trans_generic(m_transform, static_cast<PJ_DIRECTION>(direction), x, sizeof(double), count,
                                           y, sizeof(double), count, nullptr, 0, 0, nullptr, 0, 0);
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || x[i] == HUGE_VAL) x[i] = y[i] = HUGE_VAL;
    return done > 0 || count == 0;
}
