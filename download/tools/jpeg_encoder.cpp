/*
 * Encodes a QImage as JPEG bytes with libjpeg. The image is converted to four-byte RGBX rows and
 * compressed one scanline at a time into a memory buffer that jpeg_mem_dest allocates. The result
 * is copied into a QByteArray and the buffer is freed. Optimized Huffman coding gives a smaller
 * file at the same quality.
 */
#include "download/tools/jpeg_encoder.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace download::tools {

namespace {
constexpr int kRgbxChannels = 4;
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    const QImage rgbx = image.convertToFormat(QImage::Format_RGBX8888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);  // a tool may stop on a libjpeg error
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgbx.width());
    info.image_height = static_cast<JDIMENSION>(rgbx.height());
    info.input_components = kRgbxChannels;
    // This must be set before jpeg_set_defaults, which picks the JPEG colour space from the input
    // one. The fourth byte of each RGBX pixel is skipped.
    info.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto *row = const_cast<JSAMPROW>(rgbx.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray jpeg(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return jpeg;
}

}  // namespace download::tools
