#include "formats/ozi/HalfSizeImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "formats/ozi/ParallelRows.h"
#include "model/CRasterImage.h"

namespace {

// Source index where the destination index i begins when n source pixels make m.
int Begin(int i, int n, int m) { return static_cast<int>(static_cast<int64_t>(i) * n / m); }

// Row y of the half-size picture; sums has three entries per pixel of the row.
void HalfRow(const CImageBuffer& source, CImageBuffer& half, const std::vector<int>& columnBegin, int y,
             std::vector<uint32_t>& sums) {
    const int rowBegin = Begin(y, source.height, half.height);
    const int rowEnd = Begin(y + 1, source.height, half.height);
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = rowBegin; sy < rowEnd; ++sy) {
        const uint8_t* in = source.Row(sy);
        for (int x = 0; x < half.width; ++x) {
            uint32_t* sum = &sums[3 * static_cast<size_t>(x)];
            for (int sx = columnBegin[x]; sx < columnBegin[x + 1]; ++sx) {
                sum[0] += in[3 * sx];
                sum[1] += in[3 * sx + 1];
                sum[2] += in[3 * sx + 2];
            }
        }
    }
    uint8_t* out = half.Row(y);
    for (int x = 0; x < half.width; ++x) {
        const auto count = static_cast<uint32_t>((rowEnd - rowBegin) * (columnBegin[x + 1] - columnBegin[x]));
        for (int k = 0; k < 3; ++k) out[3 * x + k] = static_cast<uint8_t>((sums[3 * x + k] + count / 2) / count);
    }
}

}  // namespace

CImageBuffer HalfSizeImage(const CImageBuffer& source) {
    CImageBuffer half(source.width / 2, source.height / 2);
    // With an odd size the boxes are two or three pixels wide, so every source pixel counts once.
    std::vector<int> columnBegin(static_cast<size_t>(half.width) + 1);
    for (int i = 0; i <= half.width; ++i) columnBegin[i] = Begin(i, source.width, half.width);

    ForEachRowBlock(
        half.height, 32,
        [&](int first, int end) {
            std::vector<uint32_t> sums(static_cast<size_t>(half.width) * 3);
            for (int y = first; y < end; ++y) HalfRow(source, half, columnBegin, y, sums);
            return true;
        },
        [](int) {});
    return half;
}
