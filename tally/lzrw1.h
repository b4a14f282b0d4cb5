#pragma once
// LZRW1/KH: a fast LZ77 coder working on independent blocks of at most
// 32768 bytes, inside a small container ("WRZL", the uncompressed size, then
// length-prefixed blocks). Plain C++ so it can be fuzzed and measured alone.
// Every failure is an Error carrying one of the fixed texts below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tally::lzrw1 {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bytes of uncompressed data per block.
inline constexpr std::size_t kBlockSize = 32768;
// Room of every block buffer: a block plus the slack the encoder may overrun
// by before it gives up, and the decoder's 16-byte copies.
inline constexpr std::size_t kBufferSize = 32784;
// Entries of the encoder's hash table of recent positions.
inline constexpr std::size_t kHashEntries = 4096;
// Bytes before the first block: identifier and uncompressed size.
inline constexpr std::size_t kHeaderSize = 8;

namespace message {
inline constexpr const char *kNoBuffers = "Lzrw1 (de)compression : Failed to get memory for I/O buffers !";
inline constexpr const char *kNoHashTable = "LZRW1KH : no memory for HASH table";
inline constexpr const char *kSizesDiffer =
    "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !";
std::string noSize(std::string_view input);
std::string cannotOpenInput(std::string_view input);
std::string cannotOpenOutput(std::string_view output);
std::string compressRead(std::string_view input);
std::string decompressRead(std::string_view input);
std::string write(std::string_view output);
std::string noHeader(std::string_view input);
}  // namespace message

// Encodes blocks; keeps its hash table between calls only to save allocation
// (the table is emptied at the start of every block).
class BlockEncoder {
public:
    BlockEncoder();
    BlockEncoder(const BlockEncoder &) = delete;
    BlockEncoder &operator=(const BlockEncoder &) = delete;

    // Encodes n (at most kBlockSize) bytes into out, which has room for
    // kBufferSize bytes; returns the encoded length (flag byte included).
    std::size_t encode(const std::uint8_t *in, std::size_t n, std::uint8_t *out);

private:
    std::unique_ptr<std::array<std::uint16_t, kHashEntries>> table_;
};

// Decodes one encoded block of len bytes into out, which has room for
// kBufferSize bytes; returns the decoded length, at most kBlockSize. A block
// that does not decode within those bounds is an Error (kSizesDiffer).
std::size_t decodeBlock(const std::uint8_t *in, std::size_t len, std::uint8_t *out);

// The whole container in memory. `name` stands for the input in messages.
std::string compress(std::string_view data);
std::string decompress(std::string_view container, std::string_view name = {});

// File to file; both return the number of bytes written. On a failure after
// the output was created, the output is closed and deleted.
std::uint64_t compressFile(const std::string &input, const std::string &output);
std::uint64_t decompressFile(const std::string &input, const std::string &output);

}  // namespace tally::lzrw1
