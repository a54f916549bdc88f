#pragma once

#include <memory>
#include <string>

struct pj_ctx;
struct PJconsts;

// A map projection through PROJ: WGS 84 longitude and latitude in degrees to the
// projection's easting and northing in metres. One object serves one thread at a time;
// Clone gives another thread its own.
class CProjection {
public:
    // target is a PROJ definition of the projected system ("+proj=utm +zone=34 ...",
    // "EPSG:27700"). None when PROJ does not take it; error then says why.
    static std::unique_ptr<CProjection> Create(const std::string& target, std::string& error);

    ~CProjection();
    CProjection(const CProjection&) = delete;
    CProjection& operator=(const CProjection&) = delete;

    std::unique_ptr<CProjection> Clone() const;

    // Projects count points in place: x holds longitudes and y latitudes on the way in,
    // eastings and northings on the way out. A point PROJ cannot project becomes
    // infinite. False when the whole call failed.
    bool Forward(double* x, double* y, size_t count) const;
    // The other way: eastings and northings in, longitudes and latitudes out.
    bool Inverse(double* x, double* y, size_t count) const;

    const std::string& Target() const { return m_target; }

private:
    CProjection() = default;
    bool Transform(int direction, double* x, double* y, size_t count) const;

    pj_ctx* m_context = nullptr;
    PJconsts* m_transform = nullptr;
    std::string m_target;
};
