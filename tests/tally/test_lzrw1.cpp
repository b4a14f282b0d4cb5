#include "tally/lzrw1.h"
#include "tests/support/file_size_limit.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <random>

using namespace tally;
using lzrw1::kHeaderSize;

namespace {

std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char &c : s)
        c = char(gen());
    return s;
}

// Test data of a kind: words from a small vocabulary, one byte value, noise,
// a short repeated pattern, or stretches of all of them in turn.
std::string content(const QByteArray &kind, std::size_t n)
{
    static const char *const words[] = {"the ",  "bone ",    "double ", "spinner ", "arm ",
                                        "pass ", "draw\r\n", "score ",  "Zizo ",    "tally "};
    std::mt19937 gen(7);
    std::string s;
    if (kind == "text") {
        while (s.size() < n)
            s += words[gen() % std::size(words)];
    } else if (kind == "zeros") {
        s.assign(n, '\0');
    } else if (kind == "random") {
        s = randomBytes(n, 11);
    } else if (kind == "pattern") {
        while (s.size() < n)
            s += "abc";
    } else if (kind == "mixed") {
        while (s.size() < n) {
            const std::size_t piece = 1 + gen() % 5000;
            switch (gen() % 3) {
            case 0: s += content("text", piece); break;
            case 1: s += randomBytes(piece, gen()); break;
            default: s += std::string(piece, char(gen())); break;
            }
        }
    }
    s.resize(n);
    return s;
}

std::string readFile(const QString &path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const QString &path, const std::string &data)
{
    std::ofstream(path.toStdString(), std::ios::binary) << data;
}

// The blocks of a container: each block's encoded bytes, length prefix cut.
std::vector<std::string> blocksOf(const std::string &container)
{
    std::vector<std::string> blocks;
    std::size_t at = kHeaderSize;
    while (at + 2 <= container.size()) {
        const std::size_t len = std::uint8_t(container[at]) | std::uint8_t(container[at + 1]) << 8;
        blocks.push_back(container.substr(at + 2, len));
        at += 2 + len;
    }
    return blocks;
}

QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const lzrw1::Error &e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

const std::string kHeaderOfEmpty = bytes({'W', 'R', 'Z', 'L', 0, 0, 0, 0});

}  // namespace

class TestLzrw1 : public QObject {
    Q_OBJECT
private slots:
    void emptyInputIsElevenBytes();
    void handEncodedSmallInput_data();
    void handEncodedSmallInput();
    void randomBlockIsStored();
    void longRunTakesRunItems();
    void exactBlockEndsWithEmptyBlock();
    void roundTrips_data();
    void roundTrips();
    void otherIdentifiersRefused_data();
    void otherIdentifiersRefused();
    void truncatedContainerFails_data();
    void truncatedContainerFails();
    void hostileContainersRefused_data();
    void hostileContainersRefused();
    void filesRoundTrip();
    void fileFailuresNameTheFiles();
    void failedOutputIsRemoved();
};

void TestLzrw1::emptyInputIsElevenBytes()
{
    const std::string expected = kHeaderOfEmpty + bytes({1, 0, 0x80});
    QCOMPARE(lzrw1::compress({}), expected);
    QCOMPARE(lzrw1::decompress(expected), std::string());

    QTemporaryDir dir;
    const QString in = dir.filePath("empty"), packed = dir.filePath("packed"), out = dir.filePath("out");
    writeFile(in, {});
    QCOMPARE(lzrw1::compressFile(in.toStdString(), packed.toStdString()), std::uint64_t(11));
    QCOMPARE(readFile(packed), expected);
    QCOMPARE(lzrw1::decompressFile(packed.toStdString(), out.toStdString()), std::uint64_t(0));
    QVERIFY(QFileInfo::exists(out));
    QCOMPARE(readFile(out), std::string());
}

void TestLzrw1::handEncodedSmallInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("container");
    // "abcabcabcabc" then sixteen 'x' (28 bytes), worked by hand:
    //  p=0..2  'a' 'b' 'c': no run (the next byte differs), the table is empty
    //          at their hashes, so three literals. Hash = ((key * 40543) >> 4)
    //          & 0xFFF, key = ((b0 << 4 ^ b1) << 4) ^ b2:
    //            "abc" key 0x6743, product's low 16 bits 0xABDD -> 0xABD
    //            "bca" key 0x6451 -> 0x380F -> 0x380
    //            "cab" key 0x6572 -> 0x014E -> 0x014   (all different)
    //  p=3     "abc" finds position 0, offset 3; the strings agree for 9 bytes
    //          (b[9]='a', b[12]='x'): match 3*16 + (9-3) = 0x0036, high byte first
    //  p=12    sixteen 'x': run item 00, count-16 = 0x0000, 'x' (0x78)
    //  items 0,0,0,1,1 -> control 0b00011 shifted left by 16-5 = 0x1800
    //  block: 40 | 18 00 | 61 62 63 | 00 36 | 00 00 00 78, 12 bytes <= 28
    //  container: "WRZL", 28 as 1C 00 00 00, length 0C 00, the block
    QTest::newRow("literals, match, run")
        << QByteArray("abcabcabcabc") + QByteArray(16, 'x')
        << QByteArray::fromStdString(bytes({'W',  'R',  'Z', 'L', 28,  0,    0,    0,    12,   0,    0x40,
                                            0x18, 0x00, 'a', 'b', 'c', 0x00, 0x36, 0x00, 0x00, 0x00, 0x78}));
    // "bikhaobik" then sixteen 'z' (25 bytes): the keys of "bik" (0x64FB,
    // product low bits 0x6325) and "hao" (0x6E7F, 0x6321) differ but both hash
    // to 0x632. At p=3 "hao" tries position 0 ('b' != 'h') and takes the
    // entry over, so at p=6 "bik" tries 3 ('h' != 'b') and the repeat is not
    // found: nine literals (ikh 0xD12, kha 0xA47, aob 0x8B2, obi 0x201 meet
    // nothing; p=7 and 8 have fewer than three bytes to match), then the run.
    //  items: nine 0s, one 1 -> 0b0000000001 shifted left by 6 = 0x0040
    //  block: 40 | 00 40 | "bikhaobik" | 00 00 00 7A, 16 bytes <= 25
    QTest::newRow("hash collision hides a repeat")
        << QByteArray("bikhaobik") + QByteArray(16, 'z')
        << QByteArray::fromStdString(bytes({'W', 'R', 'Z', 'L', 25,  0,   0,   0,   16,  0,    0x40, 0x00, 0x40,
                                            'b', 'i', 'k', 'h', 'a', 'o', 'b', 'i', 'k', 0x00, 0x00, 0x00, 0x7A}));
}

void TestLzrw1::handEncodedSmallInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, container);
    QCOMPARE(QByteArray::fromStdString(lzrw1::compress(input.toStdString())), container);
    QCOMPARE(QByteArray::fromStdString(lzrw1::decompress(container.toStdString())), input);
}

void TestLzrw1::randomBlockIsStored()
{
    const std::string input = randomBytes(1000, 3);
    const std::string packed = lzrw1::compress(input);
    const auto blocks = blocksOf(packed);
    QCOMPARE(blocks.size(), std::size_t(1));
    QCOMPARE(blocks[0].size(), input.size() + 1);
    QCOMPARE(blocks[0][0], char(0x80));
    QCOMPARE(blocks[0].substr(1), input);
    QCOMPARE(lzrw1::decompress(packed), input);
}

void TestLzrw1::longRunTakesRunItems()
{
    // 10000 = 4095 + 4095 + 1810: three run items, counts less 16 high byte first.
    const std::string input(10000, 'a');
    const std::string packed = lzrw1::compress(input);
    const auto blocks = blocksOf(packed);
    QCOMPARE(blocks.size(), std::size_t(1));
    QCOMPARE(blocks[0], bytes({0x40, 0xE0, 0x00, 0, 0x0F, 0xEF, 'a', 0, 0x0F, 0xEF, 'a', 0, 0x07, 0x02, 'a'}));
    QCOMPARE(lzrw1::decompress(packed), input);
}

void TestLzrw1::exactBlockEndsWithEmptyBlock()
{
    const std::string input = content("text", lzrw1::kBlockSize);
    const std::string packed = lzrw1::compress(input);
    QCOMPARE(packed.substr(4, 4), bytes({0, 0x80, 0, 0}));
    const auto blocks = blocksOf(packed);
    QCOMPARE(blocks.size(), std::size_t(2));
    QCOMPARE(blocks[0][0], char(0x40));
    QCOMPARE(blocks[1], bytes({0x80}));
    QCOMPARE(packed.size(), kHeaderSize + 2 + blocks[0].size() + 3);
    QCOMPARE(lzrw1::decompress(packed), input);
}

void TestLzrw1::roundTrips_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("size");
    const int sizes[] = {1, 2, 3, 15, 16, 17, 18, 19, 4095, 4096, 4111, 4112, 32767, 32768, 32769, 65536, 100003};
    for (const char *kind : {"text", "zeros", "random", "pattern", "mixed"})
        for (int size : sizes)
            QTest::addRow("%s %d", kind, size) << QByteArray(kind) << size;
}

void TestLzrw1::roundTrips()
{
    QFETCH(QByteArray, kind);
    QFETCH(int, size);
    const std::string input = content(kind, std::size_t(size));
    const std::string packed = lzrw1::compress(input);
    QCOMPARE(lzrw1::decompress(packed), input);
    const auto blocks = blocksOf(packed);
    QCOMPARE(blocks.size(), std::size_t(size) / lzrw1::kBlockSize + 1);
    for (const std::string &b : blocks)
        QVERIFY(b.size() <= lzrw1::kBlockSize + 1);
    if (kind == "zeros" || kind == "pattern" || kind == "text") {
        if (size >= 64)  // anything this repetitive must shrink
            QVERIFY2(packed.size() < input.size() / 2, std::to_string(packed.size()).c_str());
    }
}

void TestLzrw1::otherIdentifiersRefused_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::newRow("other mode") << QByteArray("!HZL");
    QTest::newRow("plain text") << QByteArray("9\r\n1");
    QTest::newRow("lower case") << QByteArray("wrzl");
}

void TestLzrw1::otherIdentifiersRefused()
{
    QFETCH(QByteArray, identifier);
    std::string packed = lzrw1::compress("some text");
    packed.replace(0, 4, identifier.toStdString());
    QCOMPARE(errorOf([&] { lzrw1::decompress(packed, "tally.tld"); }),
             QString("tally.tld : Lzrw1 decompression : this file has no valid header !"));
}

void TestLzrw1::truncatedContainerFails_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("error");
    const QString read = "Lzrw1 : Error reading from input file : cut";
    const QString sizes = lzrw1::message::kSizesDiffer;
    // Two full blocks of text and a short one: compressed length checked below.
    QTest::newRow("nothing") << 0 << read;
    QTest::newRow("half the identifier") << 2 << read;
    QTest::newRow("half the size") << 6 << read;
    QTest::newRow("header only") << 8 << sizes;
    QTest::newRow("inside the first length") << 9 << sizes;
    QTest::newRow("inside the first block") << 5000 << read;
    QTest::newRow("last byte missing") << -1 << read;
}

void TestLzrw1::truncatedContainerFails()
{
    QFETCH(int, keep);
    QFETCH(QString, error);
    const std::string packed = lzrw1::compress(content("text", 2 * lzrw1::kBlockSize + 100));
    QVERIFY(packed.size() > 5000);
    const std::string cut = packed.substr(0, keep < 0 ? packed.size() + keep : std::size_t(keep));
    QCOMPARE(errorOf([&] { lzrw1::decompress(cut, "cut"); }), error);
}

void TestLzrw1::hostileContainersRefused_data()
{
    QTest::addColumn<QByteArray>("container");
    auto header = [](std::uint32_t size) {
        return QByteArray("WRZL")
               + QByteArray::fromStdString(
                   bytes({int(size & 0xFF), int(size >> 8 & 0xFF), int(size >> 16 & 0xFF), int(size >> 24)}));
    };
    auto block = [](std::initializer_list<int> b) {
        const std::string s = bytes(b);
        return QByteArray::fromStdString(bytes({int(s.size() & 0xFF), int(s.size() >> 8)}) + s);
    };
    QTest::newRow("offset before the start") << header(3) + block({0x40, 0x40, 0x00, 'a', 0x00, 0x50});
    // Eight runs of the longest count, 8 * 4111 bytes, one block cannot hold.
    std::string runs = bytes({0x40, 0xFF, 0x00});
    for (int i = 0; i < 8; ++i)
        runs += bytes({0x00, 0x0F, 0xFF, 'a'});
    QTest::newRow("runs past the block") << header(32768)
                                                + QByteArray::fromStdString(bytes({int(runs.size()), 0}) + runs);
    QTest::newRow("match cut short") << header(2) + block({0x40, 0x40, 0x00, 'a', 0x00});
    QTest::newRow("run cut short") << header(20) + block({0x40, 0x80, 0x00, 0x00, 0x00, 0x00});
    QTest::newRow("control word cut short") << header(1) + block({0x40, 0x00});
    QTest::newRow("more than declared") << header(1) + block({0x80, 'a', 'b'});
    QTest::newRow("less than declared") << header(3) + block({0x80, 'a', 'b'});
    QTest::newRow("block longer than any")
        << header(32769) + QByteArray::fromStdString(bytes({0x02, 0x80})) + QByteArray(32770, 'a');
    QTest::newRow("size the input cannot yield") << header(0xFFFFFFFF) + block({0x80, 'a'});
}

void TestLzrw1::hostileContainersRefused()
{
    QFETCH(QByteArray, container);
    QCOMPARE(errorOf([&] { lzrw1::decompress(container.toStdString()); }), QString(lzrw1::message::kSizesDiffer));
}

void TestLzrw1::filesRoundTrip()
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in"), packed = dir.filePath("packed"), out = dir.filePath("out");
    const std::string input = content("mixed", 3 * lzrw1::kBlockSize + 17);
    writeFile(in, input);
    const std::uint64_t written = lzrw1::compressFile(in.toStdString(), packed.toStdString());
    QCOMPARE(written, std::uint64_t(QFileInfo(packed).size()));
    QCOMPARE(readFile(packed), lzrw1::compress(input));
    QCOMPARE(lzrw1::decompressFile(packed.toStdString(), out.toStdString()), std::uint64_t(input.size()));
    QCOMPARE(readFile(out), input);
}

void TestLzrw1::fileFailuresNameTheFiles()
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("missing").toStdString();
    const std::string good = dir.filePath("good").toStdString();
    const std::string nowhere = dir.filePath("no/such/folder/out").toStdString();
    writeFile(QString::fromStdString(good), lzrw1::compress("text"));
    QCOMPARE(errorOf([&] { lzrw1::compressFile(missing, good + ".out"); }),
             QString::fromStdString("Lzrw1 compression : Failed to obtain the size of : " + missing));
    QCOMPARE(errorOf([&] { lzrw1::decompressFile(missing, good + ".out"); }),
             QString::fromStdString("Lzrw1 (de)compression : Failed to open input file : " + missing));
    QCOMPARE(errorOf([&] { lzrw1::compressFile(good, nowhere); }),
             QString::fromStdString("Lzrw1 (de)compression : Failed to open output file : " + nowhere));
    QCOMPARE(errorOf([&] { lzrw1::decompressFile(good, nowhere); }),
             QString::fromStdString("Lzrw1 (de)compression : Failed to open output file : " + nowhere));
    // A file the system lists with a size but refuses to read from.
    QCOMPARE(errorOf([&] { lzrw1::compressFile("/proc/self/mem", good + ".out"); }),
             QString("Lzrw1 : Error reading from input file : /proc/self/mem (LZRW1/KH)"));
}

void TestLzrw1::failedOutputIsRemoved()
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in"), packed = dir.filePath("packed"), out = dir.filePath("out");
    const std::string input = content("random", 5 * lzrw1::kBlockSize);
    writeFile(in, input);
    writeFile(packed, lzrw1::compress(input));
    {
        FileSizeLimit full(20000);
        QCOMPARE(errorOf([&] { lzrw1::compressFile(in.toStdString(), out.toStdString()); }),
                 "Lzrw1 : Error writing to output file : " + out);
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(errorOf([&] { lzrw1::decompressFile(packed.toStdString(), out.toStdString()); }),
                 "Lzrw1 : Error writing to output file : " + out);
        QVERIFY(!QFileInfo::exists(out));
    }
    // A damaged container: the partial output goes too.
    writeFile(packed, lzrw1::compress(input).substr(0, 3 * lzrw1::kBlockSize));
    QCOMPARE(errorOf([&] { lzrw1::decompressFile(packed.toStdString(), out.toStdString()); }),
             "Lzrw1 : Error reading from input file : " + packed);
    QVERIFY(!QFileInfo::exists(out));
}

QTEST_GUILESS_MAIN(TestLzrw1)
#include "test_lzrw1.moc"
