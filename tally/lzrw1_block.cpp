// The block code: literals, matches of 3..18 bytes up to 4095 back, and runs
// of 16..4095 equal bytes, sixteen items to a 16-bit control word.
#include "tally/lzrw1.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace tally::lzrw1 {
namespace {

constexpr std::uint8_t kFlagCompressed = 0x40;
constexpr std::uint8_t kFlagStored = 0x80;
constexpr std::uint16_t kEmptySlot = 0xFFFF;
constexpr unsigned kItemsPerGroup = 16;
constexpr unsigned kControlTopBit = 0x8000;
constexpr std::size_t kControlBytes = 2;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr std::size_t kMaxOffset = 4095;
constexpr std::size_t kMinRun = 16;
constexpr std::size_t kMaxRun = 4095;
constexpr std::size_t kMatchBytes = 2;
constexpr std::size_t kRunBytes = 4;
constexpr unsigned kHashMultiplier = 40543;
constexpr unsigned kHashMask = kHashEntries - 1;
// Matches at least this far back may be copied in whole 16-byte words.
constexpr std::size_t kWideCopy = 16;

// The encoder checks its length once per item, so it may pass n by a control
// word and the longest item before it falls back to a stored block.
static_assert(kBufferSize >= kBlockSize + kControlBytes + kRunBytes);
// A wide copy may write kWideCopy bytes where only kMinMatch were due.
static_assert(kBufferSize >= kBlockSize - kMinMatch + kWideCopy);

unsigned hashAt(const std::uint8_t *s)
{
    const unsigned key = ((((unsigned(s[0]) << 4) ^ s[1]) << 4) ^ s[2]);
    return ((key * kHashMultiplier) >> 4) & kHashMask;
}

std::uint64_t load64(const std::uint8_t *s)
{
    std::uint64_t v;
    std::memcpy(&v, s, sizeof v);
    return v;
}

// Equal bytes at a and b, at most `limit` (at most kMaxMatch).
std::size_t matchLength(const std::uint8_t *a, const std::uint8_t *b, std::size_t limit)
{
    std::size_t len = 0;
    if (limit == kMaxMatch) {
        for (; len + sizeof(std::uint64_t) <= kMaxMatch; len += sizeof(std::uint64_t)) {
            const std::uint64_t diff = load64(a + len) ^ load64(b + len);
            if (diff != 0)
                return len + std::countr_zero(diff) / 8;  // little-endian: first differing byte
        }
    }
    while (len < limit && a[len] == b[len])
        ++len;
    return len;
}

// Bytes from p equal to in[p], itself included, at most `limit`.
std::size_t runLength(const std::uint8_t *p, std::size_t limit)
{
    std::size_t len = 1;
    while (len < limit && p[len] == p[0])
        ++len;
    return len;
}

[[noreturn]] void corrupt() { throw Error(message::kSizesDiffer); }

}  // namespace

BlockEncoder::BlockEncoder()
{
    try {
        table_ = std::make_unique<std::array<std::uint16_t, kHashEntries>>();
    } catch (const std::bad_alloc &) {
        throw Error(message::kNoHashTable);
    }
}

std::size_t BlockEncoder::encode(const std::uint8_t *in, std::size_t n, std::uint8_t *out)
{
    auto &table = *table_;
    table.fill(kEmptySlot);
    out[0] = kFlagCompressed;
    std::size_t controlAt = 1;
    std::size_t o = controlAt + kControlBytes;
    unsigned control = 0;
    unsigned items = 0;
    auto storeControl = [&] {
        out[controlAt] = std::uint8_t(control >> 8);
        out[controlAt + 1] = std::uint8_t(control);
    };
    std::size_t p = 0;
    while (p < n && o <= n) {
        if (items == kItemsPerGroup) {
            storeControl();
            controlAt = o;
            o += kControlBytes;
            items = 0;
            control = 0;
        }
        ++items;
        control <<= 1;
        const std::size_t run = runLength(in + p, std::min(n - p, kMaxRun));
        if (run >= kMinRun) {
            const std::size_t field = run - kMinRun;
            out[o] = 0;
            out[o + 1] = std::uint8_t(field >> 8);
            out[o + 2] = std::uint8_t(field);
            out[o + 3] = in[p];
            o += kRunBytes;
            p += run;
            control |= 1;
            continue;
        }
        // With fewer than three bytes left no match can reach kMinMatch, so
        // the table is left alone there.
        if (n - p >= kMinMatch) {
            const unsigned h = hashAt(in + p);
            const std::size_t candidate = table[h];
            table[h] = std::uint16_t(p);
            if (candidate != kEmptySlot && p - candidate <= kMaxOffset) {
                const std::size_t len = matchLength(in + candidate, in + p, std::min(n - p, kMaxMatch));
                if (len >= kMinMatch) {
                    const unsigned value = unsigned((p - candidate) << 4) | unsigned(len - kMinMatch);
                    out[o] = std::uint8_t(value >> 8);
                    out[o + 1] = std::uint8_t(value);
                    o += kMatchBytes;
                    p += len;
                    control |= 1;
                    continue;
                }
            }
        }
        out[o++] = in[p++];
    }
    control <<= kItemsPerGroup - items;
    storeControl();
    if (o <= n)
        return o;
    out[0] = kFlagStored;
    std::memcpy(out + 1, in, n);
    return n + 1;
}

std::size_t decodeBlock(const std::uint8_t *in, std::size_t len, std::uint8_t *out)
{
    if (len < 2)
        return 0;
    if (in[0] == kFlagStored) {
        if (len - 1 > kBlockSize)
            corrupt();
        std::memcpy(out, in + 1, len - 1);
        return len - 1;
    }
    const std::uint8_t *ip = in + 1;
    const std::uint8_t *const iend = in + len;
    std::uint8_t *op = out;
    std::uint8_t *const oend = out + kBlockSize;
    while (ip < iend) {
        if (iend - ip < std::ptrdiff_t(kControlBytes))
            corrupt();
        unsigned control = (unsigned(ip[0]) << 8) | ip[1];
        ip += kControlBytes;
        for (unsigned k = 0; k < kItemsPerGroup && ip < iend; ++k, control <<= 1) {
            if (!(control & kControlTopBit)) {
                if (op == oend)
                    corrupt();
                *op++ = *ip++;
                continue;
            }
            if (iend - ip < std::ptrdiff_t(kMatchBytes))
                corrupt();
            const std::size_t offset = (std::size_t(ip[0]) << 4) | (ip[1] >> 4);
            if (offset == 0) {
                if (iend - ip < std::ptrdiff_t(kRunBytes))
                    corrupt();
                const std::size_t count = ((std::size_t(ip[1]) << 8) | ip[2]) + kMinRun;
                if (std::size_t(oend - op) < count)
                    corrupt();
                std::memset(op, ip[3], count);
                op += count;
                ip += kRunBytes;
                continue;
            }
            const std::size_t length = (ip[1] & 0x0F) + kMinMatch;
            ip += kMatchBytes;
            if (offset > std::size_t(op - out) || std::size_t(oend - op) < length)
                corrupt();
            const std::uint8_t *from = op - offset;
            if (offset >= kWideCopy) {
                // Whole words: the buffer's slack takes what lies past length.
                std::memcpy(op, from, kWideCopy);
                for (std::size_t i = kWideCopy; i < length; ++i)
                    op[i] = from[i];
            } else {
                for (std::size_t i = 0; i < length; ++i)
                    op[i] = from[i];
            }
            op += length;
        }
    }
    return std::size_t(op - out);
}

}  // namespace tally::lzrw1
