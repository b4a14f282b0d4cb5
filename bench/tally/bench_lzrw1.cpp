// Compression and decompression speed of the tally's LZRW1/KH coder on
// independent 32 KiB blocks of text, beside zlib at level 1 and LZ4 on the
// same blocks in the same run. The text is built at run time from the
// machine's licence texts and manual pages.
//
//   bench_lzrw1 [ROUNDS]     best of ROUNDS timed passes (default 10)
#include "tally/lzrw1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <lz4.h>
#include <zlib.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// 10 MiB, that is 10 485 760 bytes, of text for every coder.
constexpr std::size_t kCorpusBytes = 10 * 1024 * 1024;
// Every coder is fed the same block boundaries, those of the tally coder.
constexpr std::size_t kBlock = tally::lzrw1::kBlockSize;
constexpr int kZlibLevel = 1;
// Speeds are in decimal megabytes, 10^6 bytes per second.
constexpr double kMega = 1e6;
const char *const kLicences = "/usr/share/common-licenses";
const char *const kManPages = "/usr/share/man";

// Reads the whole file; a file that cannot be opened gives an empty string.
std::string plainFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Decompresses a gzip file in 64 KiB chunks; reading stops at the end or at the first error,
// keeping what was read so far.
std::string gunzipped(const fs::path &path)
{
    std::string text;
    gzFile gz = gzopen(path.c_str(), "rb");
    if (!gz)
        return text;
    char chunk[1 << 16];
    int got;
    while ((got = gzread(gz, chunk, sizeof chunk)) > 0)
        text.append(chunk, std::size_t(got));
    gzclose(gz);
    return text;
}

// Licences first, then manual pages in name order, until 10 MB; repeated if
// the machine has less.
std::string buildCorpus()
{
    std::vector<fs::path> licences, pages;
    // The error_code overloads make a missing folder yield no entries instead of throwing.
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(kLicences, ec))
        if (e.is_regular_file())
            licences.push_back(e.path());
    for (auto it = fs::recursive_directory_iterator(kManPages, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".gz")
            pages.push_back(it->path());
    // Sorted paths keep the text the same from run to run on one machine.
    std::sort(licences.begin(), licences.end());
    std::sort(pages.begin(), pages.end());
    std::string corpus;
    for (const auto &p : licences)
        corpus += plainFile(p);
    // Pages are added only until 10 MiB is reached; the last one may overshoot, and resize() below
    // trims it.
    for (std::size_t i = 0; i < pages.size() && corpus.size() < kCorpusBytes; ++i)
        corpus += gunzipped(pages[i]);
    if (corpus.empty()) {
        std::fprintf(stderr, "no licence texts or manual pages found\n");
        std::exit(1);
    }
    // Appends the text to itself until it reaches the size: 3 MiB becomes 6 MiB, then 4 MiB more
    // are appended to make 10 MiB.
    while (corpus.size() < kCorpusBytes)
        corpus += corpus.substr(0, kCorpusBytes - corpus.size());
    corpus.resize(kCorpusBytes);
    return corpus;
}

// One coder: encode and decode a block into a buffer of `room` bytes.
struct Coder {
    const char *name;
    // Bytes of packed space each block gets; the zlib and LZ4 entries set it from their libraries'
    // worst-case bound for a full block.
    std::size_t room;
    // encode returns the packed length; decode returns the number of bytes it produced.
    std::function<std::size_t(const std::uint8_t *, std::size_t, std::uint8_t *)> encode;
    std::function<std::size_t(const std::uint8_t *, std::size_t, std::uint8_t *)> decode;
};

struct Figures {
    double compressMBs = 0;
    double decompressMBs = 0;
    // Packed size as a percentage of the original text.
    double sizePercent = 0;
};

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// One coder's blocks and best times; the coders take turns round by round,
// so a change in the machine's load touches them alike.
class Trial {
public:
    // blocks_ rounds up: 100 000 bytes in 32 768-byte blocks gives 4 blocks, the last of 1 696
    // bytes. Each block packs into its own slot of room bytes, so decoding finds it at b * room
    // without an offset table. coder_ and data_ refer to main()'s coders and corpus, which outlive
    // every Trial.
    Trial(const Coder &coder, const std::string &corpus)
        : coder_(coder), data_(reinterpret_cast<const std::uint8_t *>(corpus.data())), size_(corpus.size()),
          blocks_((size_ + kBlock - 1) / kBlock), packed_(blocks_ * coder.room), lengths_(blocks_), out_(coder.room)
    {
    }

    // Times encoding of all blocks, then decoding of all of them, keeping the lowest time seen in
    // any round; decoded output lands in the one shared buffer, overwritten block by block, and is
    // checked only in figures().
    void round()
    {
        auto start = Clock::now();
        for (std::size_t b = 0; b < blocks_; ++b)
            lengths_[b] = coder_.encode(data_ + b * kBlock, blockSize(b), packed_.data() + b * coder_.room);
        bestCompress_ = std::min(bestCompress_, seconds(start));
        start = Clock::now();
        for (std::size_t b = 0; b < blocks_; ++b)
            coder_.decode(packed_.data() + b * coder_.room, lengths_[b], out_.data());
        bestDecompress_ = std::min(bestDecompress_, seconds(start));
    }

    // Every block must come back whole, or the figures mean nothing.
    Figures figures()
    {
        std::size_t total = 0;
        for (std::size_t b = 0; b < blocks_; ++b) {
            // A negative LZ4 error result, cast to size_t, cannot equal a block size, so it is
            // caught here too.
            if (coder_.decode(packed_.data() + b * coder_.room, lengths_[b], out_.data()) != blockSize(b)
                || std::memcmp(out_.data(), data_ + b * kBlock, blockSize(b)) != 0) {
                std::fprintf(stderr, "%s: block %zu does not come back\n", coder_.name, b);
                std::exit(1);
            }
            total += lengths_[b];
        }
        // Speed is the whole text over the best time: 10 485 760 bytes in 0.05 s gives about 209.7
        // MB/s.
        return {size_ / bestCompress_ / kMega, size_ / bestDecompress_ / kMega, 100.0 * double(total) / double(size_)};
    }

private:
    // The last block holds the remainder; all the others are full.
    std::size_t blockSize(std::size_t b) const { return std::min(kBlock, size_ - b * kBlock); }

    const Coder &coder_;
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t blocks_;
    std::vector<std::uint8_t> packed_;
    std::vector<std::size_t> lengths_;
    std::vector<std::uint8_t> out_;
    // Starts far above any real time, so the first round always replaces it.
    double bestCompress_ = 1e9;
    double bestDecompress_ = 1e9;
};

}  // namespace

int main(int argc, char **argv)
{
    // A count given on the command line is raised to at least 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string corpus = buildCorpus();

    // The LZRW1/KH encoder is one object, captured by reference and reused for every block.
    tally::lzrw1::BlockEncoder encoder;
    // One zlib stream for each direction, reset per block instead of being set up again.
    z_stream deflater{}, inflater{};
    deflateInit(&deflater, kZlibLevel);
    inflateInit(&inflater);
    // deflateBound is asked after deflateInit, so it bounds output at the chosen level.
    const std::size_t zlibRoom = deflateBound(&deflater, kBlock);
    const Coder coders[] = {
        {"LZRW1/KH", tally::lzrw1::kBufferSize,
         [&](const std::uint8_t *in, std::size_t n, std::uint8_t *out) { return encoder.encode(in, n, out); },
         [](const std::uint8_t *in, std::size_t n, std::uint8_t *out) {
             return tally::lzrw1::decodeBlock(in, n, out);
         }},
        {"zlib -1", zlibRoom,
         [&](const std::uint8_t *in, std::size_t n, std::uint8_t *out) {
             // Resetting before each block makes every block an independent stream and restarts
             // total_out at zero, so it gives this block's packed length.
             deflateReset(&deflater);
             deflater.next_in = const_cast<Bytef *>(in);
             deflater.avail_in = uInt(n);
             deflater.next_out = out;
             deflater.avail_out = uInt(zlibRoom);
             // With output room of at least deflateBound, one Z_FINISH call completes the whole
             // block.
             deflate(&deflater, Z_FINISH);
             return std::size_t(deflater.total_out);
         },
         [&](const std::uint8_t *in, std::size_t n, std::uint8_t *out) {
             inflateReset(&inflater);
             inflater.next_in = const_cast<Bytef *>(in);
             inflater.avail_in = uInt(n);
             inflater.next_out = out;
             // A block never decodes to more than kBlock bytes.
             inflater.avail_out = uInt(kBlock);
             inflate(&inflater, Z_FINISH);
             return std::size_t(inflater.total_out);
         }},
        {"LZ4", std::size_t(LZ4_compressBound(int(kBlock))),
         [](const std::uint8_t *in, std::size_t n, std::uint8_t *out) {
             // LZ4_compress_default returns 0 when the output does not fit.
             return std::size_t(LZ4_compress_default(reinterpret_cast<const char *>(in), reinterpret_cast<char *>(out),
                                                     int(n), LZ4_compressBound(int(kBlock))));
         },
         [](const std::uint8_t *in, std::size_t n, std::uint8_t *out) {
             return std::size_t(LZ4_decompress_safe(reinterpret_cast<const char *>(in), reinterpret_cast<char *>(out),
                                                    int(n), int(kBlock)));
         }},
    };

    std::printf("%zu bytes of licence texts and manual pages in %zu-byte blocks, best of %d rounds\n\n", corpus.size(),
                kBlock, rounds);
    std::printf("%-10s %12s %16s %18s\n", "coder", "size %", "compress MB/s", "decompress MB/s");
    // Trials are kept in the same order as coders, so coders[i] names trials[i].
    std::vector<Trial> trials;
    for (const Coder &c : coders)
        trials.emplace_back(c, corpus);
    // Coders take turns within each round, not one after another for all rounds.
    for (int r = 0; r < rounds; ++r)
        for (Trial &t : trials)
            t.round();
    std::vector<Figures> figures;
    for (std::size_t i = 0; i < trials.size(); ++i) {
        // figures() checks every block first and ends the program on a mismatch, so no figure of a
        // broken coder is printed.
        const Figures &f = figures.emplace_back(trials[i].figures());
        std::printf("%-10s %12.1f %16.1f %18.1f\n", coders[i].name, f.sizePercent, f.compressMBs, f.decompressMBs);
    }
    deflateEnd(&deflater);
    inflateEnd(&inflater);

    std::printf("\nLZRW1/KH speed as a multiple of the others (aim: 3x zlib -1 compressing, 2x decompressing)\n");
    // figures[0] is LZRW1/KH; a multiple above 1 means it is faster than the coder compared.
    for (std::size_t i = 1; i < figures.size(); ++i)
        std::printf("  vs %-8s compress %.2fx   decompress %.2fx\n", coders[i].name,
                    figures[0].compressMBs / figures[i].compressMBs,
                    figures[0].decompressMBs / figures[i].decompressMBs);
    return 0;
}
