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

// Word-wide comparisons find the first differing byte in the low bits.
static_assert(std::endian::native == std::endian::little, "word-wide reads assume little-endian order");

std::uint64_t load64(const std::uint8_t *s)
{
    std::uint64_t v;
    std::memcpy(&v, s, sizeof v);
    return v;
}

std::uint32_t load32(const std::uint8_t *s)
{
    std::uint32_t v;
    std::memcpy(&v, s, sizeof v);
    return v;
}

// The table slot of the three bytes b0 b1 b2, given as b0 | b1 << 8 | b2 << 16
// (what a little-endian load gives): key ((b0 << 4 ^ b1) << 4) ^ b2, times
// 40543, bits 4..15.
unsigned slotOf(std::uint32_t bytes)
{
    const unsigned key = ((bytes & 0xFF) << 8) ^ ((bytes >> 4) & 0xFF0) ^ ((bytes >> 16) & 0xFF);
    return ((key * kHashMultiplier) >> 4) & kHashMask;
}

// Bytes from p equal to p[0], itself included, at most `limit`; the first
// kMinRun are known to be.
std::size_t runLength(const std::uint8_t *p, std::size_t limit)
{
    std::size_t len = kMinRun;
    while (len < limit && p[len] == p[0])
        ++len;
    return len;
}

// One block being encoded. Each item is looked for in one of two ways: with
// word-wide loads while at least kMaxMatch bytes are left, a byte at a time
// at the very end, with the same result.
class BlockWriter {
public:
    BlockWriter(const std::uint8_t *in, std::size_t n, std::uint8_t *op, std::uint16_t *table)
        : in_(in), n_(n), op_(op), table_(table)
    {
    }

    bool more() const { return p_ < n_; }
    std::uint8_t *op() const { return op_; }
    void reserve(std::size_t bytes) { op_ += bytes; }

    // Writes the next item; true for a copy item, false for a literal.
    bool item() { return n_ - p_ >= kMaxMatch ? roomyItem() : tailItem(); }

private:
    // Run test: kMinRun or more bytes like the first, kMaxRun at most.
    bool tryRun(const std::uint8_t *ip, std::size_t left)
    {
        if (left < kMinRun || !startsRun(ip))
            return false;
        const std::size_t run = runLength(ip, std::min(left, kMaxRun));
        const std::size_t field = run - kMinRun;
        op_[0] = 0;
        op_[1] = std::uint8_t(field >> 8);
        op_[2] = std::uint8_t(field);
        op_[3] = ip[0];
        op_ += kRunBytes;
        p_ += run;
        return true;
    }

    // A match item: offset times 16 plus length less 3, high byte first.
    void writeMatch(std::size_t offset, std::size_t len)
    {
        const unsigned value = unsigned(offset << 4) | unsigned(len - kMinMatch);
        op_[0] = std::uint8_t(value >> 8);
        op_[1] = std::uint8_t(value);
        op_ += kMatchBytes;
        p_ += len;
    }

    // The table's candidate for the three bytes at p, whose slot then takes
    // p; as a distance back, beyond kMaxOffset when there is none.
    std::size_t candidate(std::uint32_t bytes)
    {
        const unsigned slot = slotOf(bytes);
        // An empty slot (0xFFFF) lies beyond every position, so the unsigned
        // distance to it is out of reach as well.
        const std::size_t offset = p_ - table_[slot];
        table_[slot] = std::uint16_t(p_);
        return offset;
    }

    // At least kMaxMatch bytes left: whole words are read.
    bool roomyItem()
    {
        const std::uint8_t *ip = in_ + p_;
        const std::uint32_t bytes = load32(ip);
        if (((bytes ^ (bytes >> 8)) & 0xFF) == 0 && tryRun(ip, n_ - p_))
            return true;
        const std::size_t offset = candidate(bytes);
        const bool near = offset <= kMaxOffset;
        // Out of reach the candidate is ip itself and `near` says no.
        const std::uint8_t *from = ip - (near ? offset : 0);
        // Little-endian: the low three bytes of the words are the first three.
        if (near & (((load32(from) ^ bytes) & 0x00FFFFFF) == 0)) {
            writeMatch(offset, commonLength(from, ip));
            return true;
        }
        *op_++ = ip[0];
        ++p_;
        return false;
    }

    // The last few bytes, one at a time; the same choices as roomyItem.
    bool tailItem()
    {
        const std::uint8_t *ip = in_ + p_;
        const std::size_t left = n_ - p_;
        if (left > 1 && ip[1] == ip[0] && tryRun(ip, left))
            return true;
        // With fewer than three bytes left no match can reach kMinMatch, so
        // the table is left alone there.
        if (left >= kMinMatch) {
            const std::size_t offset = candidate(ip[0] | ip[1] << 8 | ip[2] << 16);
            if (offset <= kMaxOffset) {
                const std::uint8_t *from = ip - offset;
                std::size_t len = 0;
                while (len < left && from[len] == ip[len])
                    ++len;
                if (len >= kMinMatch) {
                    writeMatch(offset, len);
                    return true;
                }
            }
        }
        *op_++ = *ip;
        ++p_;
        return false;
    }

    // Whether the kMinRun bytes at p are all alike; p has that many.
    static bool startsRun(const std::uint8_t *p)
    {
        static_assert(kMinRun == 2 * sizeof(std::uint64_t));
        const std::uint64_t alike = p[0] * 0x0101010101010101ULL;
        return load64(p) == alike && load64(p + sizeof(std::uint64_t)) == alike;
    }

    // Equal bytes at a and b, at most kMaxMatch, both having that many:
    // two words and a half-word compared, the lengths joined without a
    // branch (a word's length is 8 only when all of it agreed).
    static std::size_t commonLength(const std::uint8_t *a, const std::uint8_t *b)
    {
        static_assert(kMaxMatch == 2 * sizeof(std::uint64_t) + sizeof(std::uint16_t));
        constexpr std::size_t kWord = sizeof(std::uint64_t);
        std::uint16_t a3, b3;
        std::memcpy(&a3, a + 2 * kWord, sizeof a3);
        std::memcpy(&b3, b + 2 * kWord, sizeof b3);
        // Little-endian: the lowest set bit of the difference is in the first byte that differs.
        const std::size_t l1 = std::countr_zero(load64(a) ^ load64(b)) / 8;
        const std::size_t l2 = std::countr_zero(load64(a + kWord) ^ load64(b + kWord)) / 8;
        const std::size_t l3 = std::countr_zero(unsigned(a3 ^ b3) | 0x10000u) / 8;
        return l1 + (l1 / kWord) * (l2 + (l2 / kWord) * l3);
    }

    const std::uint8_t *in_;
    std::size_t n_;
    std::size_t p_ = 0;
    std::uint8_t *op_;
    std::uint16_t *table_;
};

[[noreturn]] void corrupt() { throw Error(message::kSizesDiffer); }

// One encoded block being decoded. Every offset, length and count comes
// from an untrusted file and is checked before it is used; a group of items
// far from the ends of both buffers is decoded with fewer checks.
class BlockReader {
public:
    BlockReader(const std::uint8_t *ip, const std::uint8_t *iend, std::uint8_t *out)
        : ip_(ip), iend_(iend), out_(out), op_(out), oend_(out + kBlockSize)
    {
    }

    std::size_t decode()
    {
        while (ip_ < iend_) {
            if (iend_ - ip_ < std::ptrdiff_t(kControlBytes))
                corrupt();
            unsigned control = (unsigned(ip_[0]) << 8) | ip_[1];
            ip_ += kControlBytes;
            unsigned item = 0;
            if (iend_ - ip_ >= std::ptrdiff_t(kGroupInput) && oend_ - op_ >= std::ptrdiff_t(kGroupOutput))
                items<true>(control, item);
            items<false>(control, item);
        }
        return std::size_t(op_ - out_);
    }

private:
    // The most a group's items read, and the room a group without runs may
    // write to with its word-wide copies.
    static constexpr std::size_t kGroupInput = kItemsPerGroup * kRunBytes;
    static constexpr std::size_t kGroupOutput = kItemsPerGroup * kMaxMatch + kWideCopy;

    // Decodes the group's items from `item` on. Roomy: the group's input is
    // all there and its output fits, until a run takes the room; it then
    // stops and the checked form goes on.
    template <bool kRoomy>
    void items(unsigned &control, unsigned &item)
    {
        for (; item < kItemsPerGroup && (kRoomy || ip_ < iend_); ++item, control <<= 1) {
            if (!(control & kControlTopBit)) {
                if (!kRoomy && op_ == oend_)
                    corrupt();
                *op_++ = *ip_++;
                continue;
            }
            if (!kRoomy && iend_ - ip_ < std::ptrdiff_t(kMatchBytes))
                corrupt();
            const std::size_t offset = (std::size_t(ip_[0]) << 4) | (ip_[1] >> 4);
            if (offset == 0) {
                run();
                if (kRoomy) {
                    ++item;
                    control <<= 1;
                    return;
                }
                continue;
            }
            const std::size_t length = (ip_[1] & 0x0F) + kMinMatch;
            ip_ += kMatchBytes;
            if (offset > std::size_t(op_ - out_) || (!kRoomy && std::size_t(oend_ - op_) < length))
                corrupt();
            copy<kRoomy>(op_ - offset, offset, length);
            op_ += length;
        }
    }

    void run()
    {
        if (iend_ - ip_ < std::ptrdiff_t(kRunBytes))
            corrupt();
        const std::size_t count = ((std::size_t(ip_[1]) << 8) | ip_[2]) + kMinRun;
        if (std::size_t(oend_ - op_) < count)
            corrupt();
        std::memset(op_, ip_[3], count);
        op_ += count;
        ip_ += kRunBytes;
    }

    // Copies length bytes from `offset` back, one at a time where the two
    // overlap within a word. Whole words may write past length: roomy, into
    // the group's room; otherwise into the buffer's slack.
    template <bool kRoomy>
    void copy(const std::uint8_t *from, std::size_t offset, std::size_t length)
    {
        constexpr std::size_t kWord = sizeof(std::uint64_t);
        if (kRoomy && offset >= kWord) {
            // Each word's source lies wholly before the word being written.
            for (std::size_t i = 0; i < length; i += kWord)
                std::memcpy(op_ + i, from + i, kWord);
        } else if (offset >= kWideCopy) {
            std::memcpy(op_, from, kWideCopy);
            for (std::size_t i = kWideCopy; i < length; ++i)
                op_[i] = from[i];
        } else {
            for (std::size_t i = 0; i < length; ++i)
                op_[i] = from[i];
        }
    }

    const std::uint8_t *ip_;
    const std::uint8_t *const iend_;
    std::uint8_t *const out_;
    std::uint8_t *op_;
    std::uint8_t *const oend_;
};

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
    table_->fill(kEmptySlot);
    out[0] = kFlagCompressed;
    // Past this the output no longer pays, and the block is stored instead.
    const std::uint8_t *const worthwhile = out + n;
    std::uint8_t *controlAt = out + 1;
    BlockWriter writer(in, n, controlAt + kControlBytes, table_->data());
    for (;;) {
        unsigned control = 0;
        unsigned items = 0;
        for (; items < kItemsPerGroup && writer.more() && writer.op() <= worthwhile; ++items)
            control = (control << 1) | unsigned(writer.item());
        control <<= kItemsPerGroup - items;
        controlAt[0] = std::uint8_t(control >> 8);
        controlAt[1] = std::uint8_t(control);
        if (!writer.more() || writer.op() > worthwhile)
            break;
        controlAt = writer.op();
        writer.reserve(kControlBytes);
    }
    if (writer.op() <= worthwhile)
        return std::size_t(writer.op() - out);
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
    return BlockReader(in + 1, in + len, out).decode();
}

}  // namespace tally::lzrw1
