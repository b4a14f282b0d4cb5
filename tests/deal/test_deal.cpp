// The deal is pinned bit for bit: these values were worked out by an
// implementation written apart from this one, from the algorithm as the
// headers describe it. A change that breaks them changes what a seed deals.
#include "deal/commitment.h"
#include "deal/deal.h"
#include "deal/sha256.h"

#include <QTest>

#include <algorithm>

// Pins the deal bit for bit: the generator's outputs, the rejection sampling of below(), whole
// deals for three seeds, SHA-256 on standard vectors and padding edges, and the hex form of seeds
// and commitments.
class TestDeal : public QObject {
    Q_OBJECT
private slots:
    void generatorIsXoshiro256StarStar();
    void belowRejectsTheUnevenTail();
    void seedsNameExactDeals_data();
    void seedsNameExactDeals();
    void sha256Vectors_data();
    void sha256Vectors();
    void seedsTravelAsHex();
};

namespace {

// Lays out four 64-bit words as a 32-byte seed, each word little-endian: {1, 2, 3, 4} gives byte 0
// = 1, byte 8 = 2, byte 16 = 3, byte 24 = 4 and zeros elsewhere. The generator tests rely on a
// Generator built this way starting from exactly that state.
deal::Seed seedOfWords(std::array<std::uint64_t, 4> words)
{
    deal::Seed seed{};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = std::uint8_t(words[i / 8] >> (8 * (i % 8)));
    return seed;
}

}  // namespace

void TestDeal::generatorIsXoshiro256StarStar()
{
    // The reference outputs of xoshiro256** from the state {1, 2, 3, 4}.
    deal::Generator gen(seedOfWords({1, 2, 3, 4}));
    // These are the first four outputs; the second being 0 is what one.below(2^32) checks further
    // down.
    const std::uint64_t expected[] = {11520u, 0u, 1509978240u, 1215971899390074240u};
    for (const std::uint64_t x : expected)
        QCOMPARE(gen.next(), x);
}

void TestDeal::belowRejectsTheUnevenTail()
{
    // With n = 2^63 + 1 every x from 2^63 + 1 on is rejected: the seventh
    // output of the state {1, 2, 3, 4}, 16172922978634559625, is skipped.
    deal::Generator gen(seedOfWords({1, 2, 3, 4}));
    // Only one whole run of n values fits below 2^64, so an accepted output comes back unchanged
    // and any output of n or more is drawn again; the list is the first six outputs, then the
    // eighth.
    const std::uint64_t n = (std::uint64_t(1) << 63) + 1;
    const std::uint64_t expected[] = {
        11520u, 0u, 1509978240u, 1215971899390074240u, 1216172134540287360u, 607988272756665600u, 8476171486693032832u};
    for (const std::uint64_t x : expected)
        QCOMPARE(gen.below(n), x);
    // n = 1 and a power of two reject nothing.
    deal::Generator one(seedOfWords({1, 2, 3, 4}));
    // below(1) can only give 0 but still uses up the first output, which is why the next call sees
    // the second.
    QCOMPARE(one.below(1), std::uint64_t(0));
    QCOMPARE(one.below(std::uint64_t(1) << 32), std::uint64_t(0));  // the second output, 0
    // 16 divides 2^64, so the third output is taken modulo 16 and nothing is rejected.
    QCOMPARE(one.below(16), std::uint64_t(1509978240u % 16));
}

void TestDeal::seedsNameExactDeals_data()
{
    // Each row holds a 32-byte seed, the stock in dealt order and the spinner, all as bone
    // numbers.
    QTest::addColumn<QByteArray>("seed");
    QTest::addColumn<QList<int>>("stock");
    QTest::addColumn<int>("spinner");
    QByteArray counting(32, 0);
    for (int i = 0; i < 32; ++i)
        counting[i] = char(i);
    // This stock lists bones 1 to 28 once each; the deal-check test reads seat 1's hand from the
    // even places of the first fourteen, seat 2's from the odd places, and the draws from the
    // fifteenth on.
    QTest::newRow("bytes 0..31") << counting << QList<int>{27, 19, 21, 18, 17, 10, 9, 20, 12, 25, 13, 4,  26, 5,
                                                           11, 8,  7,  1,  16, 22, 6, 15, 3,  14, 23, 28, 24, 2}
                                 << 8;
    // An all-zero seed deals from the documented replacement state.
    QTest::newRow("all zero") << QByteArray(32, 0) << QList<int>{14, 25, 23, 3,  19, 12, 2,  24, 22, 1,  6, 20, 4,  11,
                                                                 15, 13, 21, 26, 16, 18, 17, 7,  9,  10, 8, 28, 27, 5}
                              << 8;
    QTest::newRow("all ones") << QByteArray(32, char(0xFF))
                              << QList<int>{14, 5,  18, 6,  9, 3,  16, 22, 13, 27, 15, 25, 7,  19,
                                            4,  28, 21, 24, 2, 12, 8,  17, 23, 1,  11, 10, 26, 20}
                              << 28;
}

void TestDeal::seedsNameExactDeals()
{
    QFETCH(QByteArray, seed);
    QFETCH(QList<int>, stock);
    QFETCH(int, spinner);
    deal::Seed s{};
    // Each row's seed is 32 bytes, filling the Seed exactly.
    std::copy(seed.begin(), seed.end(), s.begin());
    const deal::Deal d = deal::dealFrom(s);
    QCOMPARE(QList<int>(d.stock.begin(), d.stock.end()), stock);
    QCOMPARE(d.spinner, spinner);
    // Dealing the same seed again gives an equal deal, so the result depends on the seed alone.
    QVERIFY(deal::dealFrom(s) == d);
}

void TestDeal::sha256Vectors_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("digest");
    // The published examples of the standard...
    QTest::newRow("empty") << QByteArray()
                           << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    QTest::newRow("abc") << QByteArray("abc")
                         << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("448 bits") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                              << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    QTest::newRow("896 bits") << QByteArray(
        "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopq"
        "rstnopqrstu") << QByteArray("cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
    QTest::newRow("a million a") << QByteArray(1000000, 'a')
                                 << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // ... and the lengths around the padding's block boundary.
    QTest::newRow("55 bytes") << QByteArray(55, 'a')
                              << QByteArray("9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    // SHA-256 padding adds one 0x80 byte and an 8-byte length: 55 bytes plus these fill one
    // 64-byte block exactly, 56 bytes need a second block, and 64 bytes fill a block before any
    // padding.
    QTest::newRow("56 bytes") << QByteArray(56, 'a')
                              << QByteArray("b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    QTest::newRow("63 bytes") << QByteArray(63, 'a')
                              << QByteArray("7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34");
    QTest::newRow("64 bytes") << QByteArray(64, 'a')
                              << QByteArray("ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

void TestDeal::sha256Vectors()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, digest);
    // QByteArray holds char while sha256 takes uint8_t, so the same bytes are viewed as unsigned.
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(message.constData());
    const deal::Digest d = deal::sha256({bytes, std::size_t(message.size())});
    // hexOf writes lowercase, matching the vectors as written.
    QCOMPARE(QByteArray::fromStdString(deal::hexOf(d)), digest);
}

void TestDeal::seedsTravelAsHex()
{
    deal::Seed counting{};
    for (std::size_t i = 0; i < counting.size(); ++i)
        counting[i] = std::uint8_t(i);
    // Each byte becomes two lowercase hex digits, most significant first, so byte 31 is "1f".
    const std::string hex = deal::hexOf(counting);
    QCOMPARE(hex, std::string("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
    // The hex form parses back to the same 32 bytes.
    QVERIFY(deal::seedFromHex(hex) == counting);
    // The worked example of the README.
    QCOMPARE(deal::commitmentOf(counting),
             std::string("630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd"));
    // Only 64 lowercase hex digits are a seed.
    std::string upper = hex;
    // Uppercase digits in the last pair leave the string otherwise well formed, yet it must still
    // be rejected.
    upper[62] = 'A';
    upper[63] = 'F';
    // The strings rejected in turn are 63 digits, 65 digits, uppercase, a non-hex 'g' and the
    // empty string; QVERIFY2 prints whichever one was accepted.
    for (const std::string &bad : {hex.substr(1), hex + "0", upper, std::string(63, '0') + "g", std::string()})
        QVERIFY2(!deal::seedFromHex(bad), bad.c_str());
}

// No application object is needed, since nothing here uses an event loop.
QTEST_APPLESS_MAIN(TestDeal)
#include "test_deal.moc"
