#include "download/jpeg_decoder.h"

#include "download/c_library.h"

#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jpeglib.h>

namespace download {

namespace {

// libjpeg's own error handler ends the process; this one jumps back instead.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->escape, 1); }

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

// libjpeg's functions, looked up when the first picture is decoded.
struct Jpeg {
    decltype(&jpeg_std_error) std_error;
    decltype(&jpeg_CreateDecompress) CreateDecompress;
    decltype(&jpeg_mem_src) mem_src;
    decltype(&jpeg_read_header) read_header;
    decltype(&jpeg_start_decompress) start_decompress;
    decltype(&jpeg_read_scanlines) read_scanlines;
    decltype(&jpeg_finish_decompress) finish_decompress;
    decltype(&jpeg_destroy_decompress) destroy_decompress;
};

// Opened once; null when libjpeg cannot be used.
const Jpeg *jpeg()
{
    static const std::optional<Jpeg> api = []() -> std::optional<Jpeg> {
        QString error;
        void *library = clibrary::open(TD_JPEG_SONAME, error);
        if (!library)
            return std::nullopt;
        Jpeg j{};
        bool ok = true;
#define TD_FIND(name) clibrary::find(library, "jpeg_" #name, j.name, ok, error)
        TD_FIND(std_error);
        TD_FIND(CreateDecompress);
        TD_FIND(mem_src);
        TD_FIND(read_header);
        TD_FIND(start_decompress);
        TD_FIND(read_scanlines);
        TD_FIND(finish_decompress);
        TD_FIND(destroy_decompress);
#undef TD_FIND
        return ok ? std::optional<Jpeg>(j) : std::nullopt;
    }();
    return api ? &*api : nullptr;
}

// Holds nothing with a destructor between setjmp and any longjmp to it, and
// writes only into the caller's image, which the jump does not skip.
bool decodeInto(const Jpeg &lib, jpeg_decompress_struct &info, ErrorManager &errors, const QByteArray &data,
                QImage &out)
{
    if (setjmp(errors.escape))
        return false;
    lib.CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    lib.mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                static_cast<unsigned long>(data.size()));
    lib.read_header(&info, TRUE);
    if (quint64(info.image_width) * info.image_height > kLargestPixelCount)
        return false;
    info.out_color_space = JCS_EXT_RGBX;
    lib.start_decompress(&info);
    out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGBX8888);
    if (out.isNull())
        return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(info.output_scanline));
        lib.read_scanlines(&info, &row, 1);
    }
    lib.finish_decompress(&info);
    return true;
}

}  // namespace

QImage decodeJpeg(const QByteArray &data)
{
    const Jpeg *lib = jpeg();
    if (data.isEmpty() || !lib)
        return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = lib->std_error(&errors.base);
    errors.base.error_exit = leave;
    errors.base.emit_message = onMessage;
    QImage image;
    const bool sound = decodeInto(*lib, info, errors, data, image);
    lib->destroy_decompress(&info);  // also safe when creation itself failed
    return sound ? image : QImage();
}

}  // namespace download
