#include "formats/ozi/HalfSizeImage.h"

#include <cstdint>
#include <vector>

#include "model/CRasterImage.h"

namespace {

// Source index where the destination index i begins when n source pixels make m.
int Begin(int i, int n, int m) { return static_cast<int>(static_cast<int64_t>(i) * n / m); }

}  // namespace

CImageBuffer HalfSizeImage(const CImageBuffer& source) {
    CImageBuffer half(source.width / 2, source.height / 2);
    // With an odd size the boxes are two or three pixels wide, so every source pixel counts once.
    std::vector<int> columnBegin(static_cast<size_t>(half.width) + 1);
    for (int i = 0; i <= half.width; ++i) columnBegin[i] = Begin(i, source.width, half.width);
    std::vector<uint32_t> sums(static_cast<size_t>(half.width) * 3);

    for (int y = 0; y < half.height; ++y) {
        const int rowBegin = Begin(y, source.height, half.height);
        const int rowEnd = Begin(y + 1, source.height, half.height);
        std::fill(sums.begin(), sums.end(), 0);
        for (int sy = rowBegin; sy < rowEnd; ++sy) {
            const uint8_t* in = source.Row(sy);
            for (int x = 0; x < half.width; ++x)
                for (int sx = columnBegin[x]; sx < columnBegin[x + 1]; ++sx)
                    for (int k = 0; k < 3; ++k) sums[3 * x + k] += in[3 * sx + k];
        }
        uint8_t* out = half.Row(y);
        for (int x = 0; x < half.width; ++x) {
            const uint32_t count = static_cast<uint32_t>((rowEnd - rowBegin) * (columnBegin[x + 1] - columnBegin[x]));
            for (int k = 0; k < 3; ++k) out[3 * x + k] = static_cast<uint8_t>((sums[3 * x + k] + count / 2) / count);
        }
    }
    return half;
}
