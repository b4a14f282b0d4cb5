// Errors raised while the error box is open join it: several bad messages
// in a row never stack several modal boxes.
#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestErrorBox : public QObject {
    Q_OBJECT
private slots:
    void oneBoxForThreeErrors();
};

namespace {
int openBoxes()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<QMessageBox *>(w) && w->isVisible();
    return n;
}
}  // namespace

void TestErrorBox::oneBoxForThreeErrors()
{
    app::ErrorBox errors("Tesserin Dominoes");
    int seen = 0;
    QString text;
    // Runs inside the first box's own event loop, as the next messages would.
    QTimer::singleShot(0, [&] {
        errors.report("'x' is not a valid integer value");
        errors.report("'9' is out of range");
        QVERIFY(QTest::qWaitFor([] { return openBoxes() > 0; }, 10000));
        seen = openBoxes();
        text = errors.open()->text();
        errors.open()->accept();
    });
    errors.report("A field is missing");
    QCOMPARE(seen, 1);
    QCOMPARE(text, QString("A field is missing\n'x' is not a valid integer value\n'9' is out of range"));
    QVERIFY(!errors.open());
    // A new error after the box closed gets a box of its own.
    QTimer::singleShot(0, [&] {
        QVERIFY(QTest::qWaitFor([&] { return errors.open() != nullptr; }, 10000));
        text = errors.open()->text();
        errors.open()->accept();
    });
    errors.report("Unexpected 'x' at the end of a message");
    QCOMPARE(text, QString("Unexpected 'x' at the end of a message"));
}

QTEST_MAIN(TestErrorBox)
#include "test_error_box.moc"
