// Whatever is compressed comes back unchanged.
#include "tally/lzrw1.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tally::lzrw1;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string packed = compress(input);
    // Stored blocks bound the size: header, and per block a length and a flag.
    if (packed.size() > kHeaderSize + size + (size / kBlockSize + 1) * 3)
        std::abort();
    if (decompress(packed) != input)
        std::abort();
    return 0;
}
