// The deal is pinned bit for bit: these values were worked out by an
// implementation written apart from this one, from the algorithm as the
// headers describe it. A change that breaks them changes what a seed deals.
#include "deal/deal.h"

#include <QTest>

#include <algorithm>

class TestDeal : public QObject {
    Q_OBJECT
private slots:
    void generatorIsXoshiro256StarStar();
    void belowRejectsTheUnevenTail();
    void seedsNameExactDeals_data();
    void seedsNameExactDeals();
};

namespace {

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
    const std::uint64_t expected[] = {11520u, 0u, 1509978240u, 1215971899390074240u};
    for (const std::uint64_t x : expected)
        QCOMPARE(gen.next(), x);
}

void TestDeal::belowRejectsTheUnevenTail()
{
    // With n = 2^63 + 1 every x from 2^63 + 1 on is rejected: the seventh
    // output of the state {1, 2, 3, 4}, 16172922978634559625, is skipped.
    deal::Generator gen(seedOfWords({1, 2, 3, 4}));
    const std::uint64_t n = (std::uint64_t(1) << 63) + 1;
    const std::uint64_t expected[] = {11520u, 0u, 1509978240u, 1215971899390074240u, 1216172134540287360u,
                                      607988272756665600u, 8476171486693032832u};
    for (const std::uint64_t x : expected)
        QCOMPARE(gen.below(n), x);
    // n = 1 and a power of two reject nothing.
    deal::Generator one(seedOfWords({1, 2, 3, 4}));
    QCOMPARE(one.below(1), std::uint64_t(0));
    QCOMPARE(one.below(std::uint64_t(1) << 32), std::uint64_t(0));  // the second output, 0
    QCOMPARE(one.below(16), std::uint64_t(1509978240u % 16));
}

void TestDeal::seedsNameExactDeals_data()
{
    QTest::addColumn<QByteArray>("seed");
    QTest::addColumn<QList<int>>("stock");
    QTest::addColumn<int>("spinner");
    QByteArray counting(32, 0);
    for (int i = 0; i < 32; ++i)
        counting[i] = char(i);
    QTest::newRow("bytes 0..31") << counting
                                 << QList<int>{27, 19, 21, 18, 17, 10, 9, 20, 12, 25, 13, 4, 26, 5,
                                               11, 8,  7,  1,  16, 22, 6, 15, 3, 14, 23, 28, 24, 2}
                                 << 8;
    // An all-zero seed deals from the documented replacement state.
    QTest::newRow("all zero") << QByteArray(32, 0)
                              << QList<int>{14, 25, 23, 3,  19, 12, 2, 24, 22, 1, 6,  20, 4,  11,
                                            15, 13, 21, 26, 16, 18, 17, 7, 9, 10, 8, 28, 27, 5}
                              << 8;
    QTest::newRow("all ones") << QByteArray(32, char(0xFF))
                              << QList<int>{14, 5, 18, 6, 9,  3, 16, 22, 13, 27, 15, 25, 7,  19,
                                            4,  28, 21, 24, 2, 12, 8, 17, 23, 1, 11, 10, 26, 20}
                              << 28;
}

void TestDeal::seedsNameExactDeals()
{
    QFETCH(QByteArray, seed);
    QFETCH(QList<int>, stock);
    QFETCH(int, spinner);
    deal::Seed s{};
    std::copy(seed.begin(), seed.end(), s.begin());
    const deal::Deal d = deal::dealFrom(s);
    QCOMPARE(QList<int>(d.stock.begin(), d.stock.end()), stock);
    QCOMPARE(d.spinner, spinner);
    QVERIFY(deal::dealFrom(s) == d);
}

QTEST_APPLESS_MAIN(TestDeal)
#include "test_deal.moc"
