#include "cli/PngWriter.h"

#include <QIODevice>
#include <QImage>

#include <png.h>

#include <csetjmp>

namespace {

struct SWriteState {
    QIODevice* device = nullptr;
    char error[200] = {};
};

void WriteData(png_structp png, png_bytep data, png_size_t size) {
    auto* state = static_cast<SWriteState*>(png_get_io_ptr(png));
    if (state->device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        png_error(png, "the file could not take every byte");
}

void FlushData(png_structp) {}

// libpng's errors come back through the jump buffer with their text kept; warnings are
// about our own settings and not worth the user's attention.
void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<SWriteState*>(png_get_error_ptr(png));
    snprintf(state->error, sizeof state->error, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Owns libpng's write structures. Made before setjmp, so that a jump back never skips it.
class CPngWrite {
public:
    explicit CPngWrite(SWriteState& state)
        : m_png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning)),
          m_info(m_png != nullptr ? png_create_info_struct(m_png) : nullptr) {}
    ~CPngWrite() { png_destroy_write_struct(m_png != nullptr ? &m_png : nullptr, m_info != nullptr ? &m_info : nullptr); }
    CPngWrite(const CPngWrite&) = delete;
    CPngWrite& operator=(const CPngWrite&) = delete;

    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

}  // namespace

bool WritePng(const QImage& picture, QIODevice& device, int level, std::string& error) {
    const QImage rgb = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    SWriteState state;
    state.device = &device;
    CPngWrite write(state);
    png_structp png = write.Png();
    png_infop info = write.Info();
    if (png == nullptr || info == nullptr) {
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        error = state.error;
        return false;
    }
    png_set_write_fn(png, &state, WriteData, FlushData);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.width()), static_cast<png_uint_32>(rgb.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // Each 32-bit pixel is B, G, R and an unused byte in memory on a little-endian machine;
    // on a big-endian one the unused byte comes first and the colours are in order.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < rgb.height(); ++y) png_write_row(png, rgb.constScanLine(y));
    png_write_end(png, info);
    return true;
}
