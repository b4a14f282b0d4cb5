#include "download/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace download {

namespace {

// libjpeg's own error handler ends the process; this one jumps back instead.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->escape, 1);
}

// Warnings include running out of data, which libjpeg would otherwise paper
// over with grey rows: a picture with a warning is not shown at all.
constexpr int kWarningLevel = -1;
// A damaged header can claim a picture far larger than any we ship.
constexpr quint64 kLargestPixelCount = quint64(1) << 26;

void onMessage(j_common_ptr info, int level)
{
    if (level == kWarningLevel)
        leave(info);
}

// Holds nothing with a destructor between setjmp and any longjmp to it, and
// writes only into the caller's image, which the jump does not skip.
bool decodeInto(jpeg_decompress_struct &info, ErrorManager &errors, const QByteArray &data, QImage &out)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (quint64(info.image_width) * info.image_height > kLargestPixelCount)
        return false;
    info.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&info);
    out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGBX8888);
    if (out.isNull())
        return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

QImage decodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leave;
    errors.base.emit_message = onMessage;
    QImage image;
    const bool sound = decodeInto(info, errors, data, image);
    jpeg_destroy_decompress(&info);  // also safe when creation itself failed
    return sound ? image : QImage();
}

}  // namespace download
