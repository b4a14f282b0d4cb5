// The container around the blocks, in memory and file to file. Both forms
// share one compressing and one decompressing loop over a source and a sink.
#include "tally/lzrw1.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <utility>

namespace tally::lzrw1 {

namespace message {
std::string noSize(std::string_view input)
{
    return "Lzrw1 compression : Failed to obtain the size of : " + std::string(input);
}
std::string cannotOpenInput(std::string_view input)
{
    return "Lzrw1 (de)compression : Failed to open input file : " + std::string(input);
}
std::string cannotOpenOutput(std::string_view output)
{
    return "Lzrw1 (de)compression : Failed to open output file : " + std::string(output);
}
std::string compressRead(std::string_view input)
{
    return "Lzrw1 : Error reading from input file : " + std::string(input) + " (LZRW1/KH)";
}
std::string decompressRead(std::string_view input)
{
    return "Lzrw1 : Error reading from input file : " + std::string(input);
}
std::string write(std::string_view output) { return "Lzrw1 : Error writing to output file : " + std::string(output); }
std::string noHeader(std::string_view input)
{
    return std::string(input) + " : Lzrw1 decompression : this file has no valid header !";
}
}  // namespace message

namespace {

// "WRZL" marks the fast mode. The component's other mode ("!HZL", an LZH
// coder) is never written by this program and is refused like any stranger.
constexpr std::uint8_t kIdentifier[4] = {0x57, 0x52, 0x5A, 0x4C};
constexpr std::size_t kIdentifierBytes = sizeof kIdentifier;
constexpr std::size_t kSizeBytes = 4;
constexpr std::size_t kLengthBytes = 2;
// A block that yields anything takes its length and at least two bytes.
constexpr std::uint64_t kSmallestYieldingBlock = kLengthBytes + 2;
// The longest block the encoder writes: a stored one.
constexpr std::size_t kLongestBlock = kBlockSize + 1;

// Writes the lowest `bytes` bytes of value, least significant first; higher bits are dropped. E.g.
// 0x0102 in two bytes gives 02 01.
void putLittleEndian(std::uint8_t *at, std::uint64_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}

// Builds the value from the last byte back to the first, the inverse of putLittleEndian: bytes 02
// 01 give 0x0102.
std::uint32_t getLittleEndian(const std::uint8_t *at, std::size_t bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;)
        value = (value << 8) | at[i];
    return value;
}

// The two block buffers; fixed whatever the size of the data.
struct Buffers {
    // A failed allocation becomes the codec's own Error rather than std::bad_alloc.
    Buffers() : raw(new (std::nothrow) std::uint8_t[kBufferSize]), coded(new (std::nothrow) std::uint8_t[kBufferSize])
    {
        if (!raw || !coded)
            throw Error(message::kNoBuffers);
    }
    std::unique_ptr<std::uint8_t[]> raw;
    std::unique_ptr<std::uint8_t[]> coded;
};

class MemorySource {
public:
    explicit MemorySource(std::string_view data) : data_(data) {}
    // Copies at most n bytes and moves past them; fewer than n only at the end of the data.
    std::size_t read(std::uint8_t *to, std::size_t n)
    {
        n = std::min(n, data_.size());
        if (n == 0)
            return 0;  // an empty view may have no data pointer at all
        std::memcpy(to, data_.data(), n);
        data_.remove_prefix(n);
        return n;
    }
    // Memory can run out of data but cannot fail to read.
    bool failed() const { return false; }
    std::uint64_t remaining() const { return data_.size(); }

private:
    std::string_view data_;
};

class MemorySink {
public:
    explicit MemorySink(std::string &out) : out_(out) {}
    void write(const std::uint8_t *from, std::size_t n) { out_.append(reinterpret_cast<const char *>(from), n); }

private:
    std::string &out_;
};

class FileSource {
public:
    // The size is taken once here; remaining() subtracts what read() has consumed, for the size
    // check in decompressStream.
    explicit FileSource(const std::string &name) : file_(std::fopen(name.c_str(), "rb"))
    {
        if (!file_)
            throw Error(message::cannotOpenInput(name));
        std::error_code ec;
        size_ = std::filesystem::file_size(name, ec);
        if (ec)
            size_ = std::numeric_limits<std::uint64_t>::max();  // unknown: no bound from it
    }
    ~FileSource() { std::fclose(file_); }
    // Copying is deleted so only one object ever closes the handle.
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;

    std::size_t read(std::uint8_t *to, std::size_t n)
    {
        const std::size_t got = std::fread(to, 1, n, file_);
        consumed_ += got;
        return got;
    }
    bool failed() const { return std::ferror(file_) != 0; }
    std::uint64_t remaining() const { return size_ > consumed_ ? size_ - consumed_ : 0; }

private:
    std::FILE *file_;
    std::uint64_t size_ = 0;
    std::uint64_t consumed_ = 0;
};

// The output file; deleted unless finish() closed it cleanly.
class FileSink {
public:
    explicit FileSink(const std::string &name) : name_(name), file_(std::fopen(name.c_str(), "wb"))
    {
        if (!file_)
            throw Error(message::cannotOpenOutput(name));
    }
    // A handle still held means finish() was never reached, e.g. an Error unwound the loop, so the
    // partial output is deleted.
    ~FileSink()
    {
        if (file_) {
            std::fclose(file_);
            std::remove(name_.c_str());
        }
    }
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    void write(const std::uint8_t *from, std::size_t n)
    {
        if (std::fwrite(from, 1, n, file_) != n)
            throw Error(message::write(name_));
    }
    void finish()
    {
        // The handle is released before closing, so the destructor neither closes it again nor
        // deletes a finished file. Closing flushes buffered bytes, so a write error may only show
        // here.
        std::FILE *file = std::exchange(file_, nullptr);
        if (std::fclose(file) != 0) {
            std::remove(name_.c_str());
            throw Error(message::write(name_));
        }
    }

private:
    std::string name_;
    std::FILE *file_;
};

// Writes the header (the identifier, then the size in four little-endian bytes), then one block
// per kBlockSize bytes of input, each after its coded length in two little-endian bytes. Returns
// the bytes written, header included.
template <class Source, class Sink>
std::uint64_t compressStream(Source &source, Sink &sink, std::uint32_t size, std::string_view inputName)
{
    Buffers buffers;
    BlockEncoder encoder;
    std::uint8_t header[kHeaderSize];
    std::memcpy(header, kIdentifier, kIdentifierBytes);
    putLittleEndian(header + kIdentifierBytes, size, kSizeBytes);
    sink.write(header, kHeaderSize);
    std::uint64_t written = kHeaderSize;
    std::size_t got;
    // The loop stops at the first short read. Input whose length is a multiple of kBlockSize,
    // empty input included, therefore ends with a block encoded from zero bytes, and that short
    // block is what ends the decoder's loop.
    do {
        got = source.read(buffers.raw.get(), kBlockSize);
        // Checked before encoding, so a read error is never taken for the end of the data.
        if (source.failed())
            throw Error(message::compressRead(inputName));
        const std::size_t length = encoder.encode(buffers.raw.get(), got, buffers.coded.get());
        std::uint8_t prefix[kLengthBytes];
        putLittleEndian(prefix, length, kLengthBytes);
        sink.write(prefix, kLengthBytes);
        sink.write(buffers.coded.get(), length);
        written += kLengthBytes + length;
    } while (got == kBlockSize);
    return written;
}

// A short read, whether from the end of the input or a read error, is an Error naming the input.
template <class Source>
void readExactly(Source &source, std::uint8_t *to, std::size_t n, std::string_view inputName)
{
    if (source.read(to, n) != n)
        throw Error(message::decompressRead(inputName));
}

// Checks the identifier, reads the declared size, then decodes length-prefixed blocks until one
// decodes to less than kBlockSize, as compressStream stops. The output must match the declared
// size exactly.
template <class Source, class Sink>
std::uint64_t decompressStream(Source &source, Sink &sink, std::string_view inputName)
{
    Buffers buffers;
    std::uint8_t header[kHeaderSize];
    // The identifier is compared before the size is read, so foreign data of four bytes or more is
    // reported as having no header, not as a short read.
    readExactly(source, header, kIdentifierBytes, inputName);
    if (std::memcmp(header, kIdentifier, kIdentifierBytes) != 0)
        throw Error(message::noHeader(inputName));
    readExactly(source, header + kIdentifierBytes, kSizeBytes, inputName);
    // The check below allows one kBlockSize of output per four bytes still unread: 40 bytes left
    // allow at most 10 blocks, so at most 10 * kBlockSize bytes. Fewer than four bytes left allow
    // only a declared size of zero.
    const std::uint64_t declared = getLittleEndian(header + kIdentifierBytes, kSizeBytes);
    // A size the rest of the input cannot possibly yield is refused before
    // anything is decoded or set aside for it.
    if (declared > source.remaining() / kSmallestYieldingBlock * kBlockSize)
        throw Error(message::kSizesDiffer);
    std::uint64_t total = 0;
    std::size_t decoded;
    do {
        std::uint8_t prefix[kLengthBytes];
        readExactly(source, prefix, kLengthBytes, inputName);
        // Checked before the coded bytes are read, so no length above the longest block the
        // encoder writes reaches the fixed buffer.
        const std::size_t length = getLittleEndian(prefix, kLengthBytes);
        if (length > kLongestBlock)
            throw Error(message::kSizesDiffer);
        readExactly(source, buffers.coded.get(), length, inputName);
        decoded = decodeBlock(buffers.coded.get(), length, buffers.raw.get());
        total += decoded;
        // Checked before writing, so the sink never receives more than the declared size.
        if (total > declared)
            throw Error(message::kSizesDiffer);
        sink.write(buffers.raw.get(), decoded);
    } while (decoded == kBlockSize);
    // Input whose short final block comes before the declared size is reached fails here.
    if (total != declared)
        throw Error(message::kSizesDiffer);
    return total;
}

}  // namespace

// The size must fit the header's four bytes; larger data fails with an empty name in the message.
std::string compress(std::string_view data)
{
    if (data.size() > std::numeric_limits<std::uint32_t>::max())
        throw Error(message::noSize({}));
    // The block count data.size() / kBlockSize + 1 is the number compressStream writes, counting
    // the empty final block when the size is a whole multiple.
    std::string out;
    // Worst case: every block stored, one byte longer than its data.
    out.reserve(kHeaderSize + data.size() + (data.size() / kBlockSize + 1) * (kLengthBytes + 1));
    MemorySource source(data);
    MemorySink sink(out);
    compressStream(source, sink, std::uint32_t(data.size()), {});
    return out;
}

// `name` appears only in error messages.
std::string decompress(std::string_view container, std::string_view name)
{
    std::string out;
    MemorySource source(container);
    MemorySink sink(out);
    decompressStream(source, sink, name);
    return out;
}

// The size is checked before anything is opened, so a missing or oversized input fails with noSize
// and creates no output.
std::uint64_t compressFile(const std::string &input, const std::string &output)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(input, ec);
    if (ec || size > std::numeric_limits<std::uint32_t>::max())
        throw Error(message::noSize(input));
    FileSource source(input);
    FileSink sink(output);
    const std::uint64_t written = compressStream(source, sink, std::uint32_t(size), input);
    // Only a completed stream reaches finish(); any Error before it leaves the sink's destructor
    // to delete the partial output.
    sink.finish();
    return written;
}

std::uint64_t decompressFile(const std::string &input, const std::string &output)
{
    // The input is opened first, so one that cannot be opened never creates or truncates the
    // output file.
    FileSource source(input);
    FileSink sink(output);
    const std::uint64_t written = decompressStream(source, sink, input);
    sink.finish();
    return written;
}

}  // namespace tally::lzrw1
