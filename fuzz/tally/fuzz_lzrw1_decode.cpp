// Any bytes as a tally file: the container must refuse or decode them within
// its buffers. The first byte also picks a direct block decode into a buffer
// of exactly the promised size, so any overrun is caught at once.
#include "tally/lzrw1.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tally::lzrw1;
    try {
        const std::string out = decompress(std::string_view(reinterpret_cast<const char *>(data), size), "fuzz");
        if (size < kHeaderSize)
            std::abort();  // nothing can decode without a header
        (void)out;
    } catch (const Error &) {
    }
    if (size > 0 && size <= kBlockSize + 1) {
        auto out = std::make_unique<std::uint8_t[]>(kBufferSize);
        try {
            if (decodeBlock(data, size, out.get()) > kBlockSize)
                std::abort();
        } catch (const Error &) {
        }
    }
    return 0;
}
