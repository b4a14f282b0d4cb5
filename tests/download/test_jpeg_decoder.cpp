/*
 * Checks download::decodeJpeg on the picture shipped in the Qt resources and on damaged or foreign
 * bytes. The good picture must come back at 800×678, with the colours the test expects at two
 * sample points. Every row of the data-driven test must give a null QImage.
 */
#include "download/jpeg_decoder.h"

#include <QFile>
#include <QTest>

using download::decodeJpeg;

namespace {

QByteArray shippedPicture()
{
    QFile file(":/lobby/lobby.jpg");
    // If the resource cannot be opened, this returns an empty array. The picture test then fails
    // at isNull, and the data function fails its size check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestJpegDecoder : public QObject {
    Q_OBJECT
private slots:
    void decodesTheShippedPicture();
    void brokenDataGivesNothing_data();
    void brokenDataGivesNothing();
};

void TestJpegDecoder::decodesTheShippedPicture()
{
    const QImage picture = decodeJpeg(shippedPicture());
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), QSize(800, 678));  // twice the window's place for it
    // Felt-green table in the lower middle, warm wood wall at the top.
    const QColor felt = picture.pixelColor(400, 640);
    QVERIFY2(felt.green() > felt.red() + 40 && felt.green() > felt.blue() + 20, qPrintable(felt.name()));
    const QColor wall = picture.pixelColor(740, 260);
    QVERIFY2(wall.red() > wall.blue() + 30, qPrintable(wall.name()));
}

void TestJpegDecoder::brokenDataGivesNothing_data()
{
    const QByteArray whole = shippedPicture();
    // Guards the cuts below: with fewer than 1000 bytes, "headers only" and "cut in half" could
    // give the same bytes, or more than the whole file.
    QVERIFY(whole.size() > 1000);
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("start of image marker only") << whole.left(2);
    QTest::newRow("headers only") << whole.left(600);
    QTest::newRow("cut in half") << whole.left(whole.size() / 2);
    QTest::newRow("end marker missing") << whole.left(whole.size() - 2);
    // A marker in the middle of the coded picture cuts its data short.
    QByteArray damaged = whole;
    damaged[whole.size() / 2] = static_cast<char>(0xFF);
    damaged[whole.size() / 2 + 1] = static_cast<char>(0xD0);
    QTest::newRow("marker inside the picture data") << damaged;
    QByteArray garbage(4096, Qt::Uninitialized);
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919) % 251);
    QTest::newRow("garbage") << garbage;
    // Only the first two bytes are genuine, so the decoder must fail past a valid start.
    QTest::newRow("start marker then garbage") << whole.left(2) + garbage;
    QTest::newRow("not a jpeg") << QByteArray("\x89PNG\r\n\x1a\n0000", 12);
}

void TestJpegDecoder::brokenDataGivesNothing()
{
    QFETCH(QByteArray, data);
    QVERIFY(decodeJpeg(data).isNull());
}

QTEST_GUILESS_MAIN(TestJpegDecoder)
#include "test_jpeg_decoder.moc"
