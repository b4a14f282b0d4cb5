#include "wire/commands.h"
#include "wire/dispatcher.h"
#include "wire/errors.h"
#include "wire/fields.h"
#include "wire/framer.h"
#include "wire/wire.h"

#include <QTest>

using namespace std::string_literals;

class TestWire : public QObject {
    Q_OBJECT
private slots:
    void framer_cutsAtEndByte_data();
    void framer_cutsAtEndByte();
    void framer_capsPendingText();
    void fields_peelFromFront();
    void fields_groupsIncludingEmptyList();
    void fields_badNumberThrows();
    void dispatcher_dropsWhatItCannotRoute();
    void commands_layouts_data();
    void commands_layouts();
    void sanitize_removesEndBytesAndBreaks();
};

void TestWire::framer_cutsAtEndByte_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<int>("pending");
    QTest::newRow("two in one read")
        << QByteArrayList{"CMD_pass+2+\xFF" "CMD_draw+2+\xFF"} << QByteArrayList{"CMD_pass+2+", "CMD_draw+2+"} << 0;
    QTest::newRow("one over two reads")
        << QByteArrayList{"CMD_pa", "ss+2+\xFF"} << QByteArrayList{"CMD_pass+2+"} << 0;
    QTest::newRow("login leaves an empty entry")
        << QByteArrayList{"CMD_logininfo+1+1.0.1+You\xFF\xFF"} << QByteArrayList{"CMD_logininfo+1+1.0.1+You", ""} << 0;
    QTest::newRow("rest stays pending") << QByteArrayList{"CMD_a+\xFF" "CMD_b"} << QByteArrayList{"CMD_a+"} << 5;
}

void TestWire::framer_cutsAtEndByte()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QByteArrayList, messages);
    QFETCH(int, pending);
    wire::Framer framer;
    std::vector<std::string> out;
    for (const auto &r : reads)
        QVERIFY(framer.feed(r.toStdString(), out));
    QByteArrayList got;
    for (const auto &m : out)
        got << QByteArray::fromStdString(m);
    QCOMPARE(got, messages);
    QCOMPARE(int(framer.pendingSize()), pending);
}

void TestWire::framer_capsPendingText()
{
    wire::Framer framer(16);
    std::vector<std::string> out;
    QVERIFY(framer.feed(std::string(16, 'x'), out));
    QVERIFY(!framer.feed("y", out));
    QCOMPARE(framer.pendingSize(), std::size_t(0));
    // A long stream of complete messages is never an overflow.
    QVERIFY(framer.feed(std::string(100, 'z') + wire::kEnd, out));
    QCOMPARE(out.size(), std::size_t(1));
}

void TestWire::fields_peelFromFront()
{
    wire::FieldReader r("3+hi+there|clRed");
    QCOMPARE(r.number(), 3);
    QCOMPARE(r.rest(), "hi+there|clRed"s);
    QCOMPARE(r.field(), ""s);  // missing field reads empty

    wire::FieldReader last("7");
    QCOMPARE(last.field(), ""s);  // a field without "+" is not peeled...
    QCOMPARE(last.remaining(), "7"s);
    QCOMPARE(last.rest(), "7"s);  // ...but rest() takes it whole
}

void TestWire::fields_groupsIncludingEmptyList()
{
    wire::FieldReader r("1+2+5+3+14");
    QCOMPARE(r.number(), 1);
    r.beginGroups();
    std::vector<std::pair<int, int>> pairs;
    while (!r.groupsEnd()) {
        const int a = r.number();
        pairs.emplace_back(a, r.number());
    }
    QCOMPARE(pairs, (std::vector<std::pair<int, int>>{{2, 5}, {3, 14}}));

    wire::FieldReader empty("12");  // a count with no groups after it
    empty.beginGroups();
    QCOMPARE(empty.number(), 12);
    QVERIFY(empty.groupsEnd());
}

void TestWire::fields_badNumberThrows()
{
    for (const char *bad : {"", "x", "1x", " 1", "99999999999"}) {
        wire::FieldReader r(std::string(bad) + "+");
        QVERIFY_THROWS_EXCEPTION(wire::err::ConversionError, r.number());
    }
    QCOMPARE(wire::toNumber("28"), 28);
}

void TestWire::dispatcher_dropsWhatItCannotRoute()
{
    wire::Dispatcher<std::string *> d;
    d.on(wire::cmd::pass, [](std::string_view args, std::string *seen) { *seen = args; });
    std::string seen = "-";
    QVERIFY(!d.dispatch("receivedlist", &seen));
    QVERIFY(!d.dispatch("", &seen));
    QVERIFY(!d.dispatch("+2+", &seen));
    QVERIFY(!d.dispatch("CMD_Pass+2+", &seen));  // names are case-sensitive
    QVERIFY(!d.dispatch("CMD_passx+2+", &seen));
    QCOMPARE(seen, "-"s);
    QVERIFY(d.dispatch("CMD_pass+2+", &seen));
    QCOMPARE(seen, "2+"s);
}

void TestWire::commands_layouts_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("wire");
    auto row = [](const char *name, const std::string &built, const char *expected) {
        QTest::newRow(name) << QByteArray::fromStdString(built) << (QByteArray(expected) + '\xFF');
    };
    row("logininfo", wire::cmd::logininfoMsg(1, "1.0.1", "You\xFF"), "CMD_logininfo+1+1.0.1+You\xFF");
    row("chat", wire::cmd::chatMsg(3, "hi+there", "clRed"), "CMD_chat+3+hi+there|clRed");
    row("action", wire::cmd::actionMsg(3, "says: hi", "$00123456"), "CMD_action+3+says: hi|$00123456");
    row("pass", wire::cmd::passMsg(2), "CMD_pass+2+");
    row("draw", wire::cmd::drawMsg(1), "CMD_draw+1+");
    row("playasound", wire::cmd::playasoundMsg(2, 4), "CMD_playasound+2+wave4+");
    row("startgame", wire::cmd::startgameMsg("You", "150"), "CMD_startgame+You+150+");
    row("justwatch", wire::cmd::justwatchMsg(1, 2), "CMD_justwatch+1+2");
    row("kickhim", wire::cmd::kickhimMsg(1, 3), "CMD_kickhim+1+3+");
    row("placedomino", wire::cmd::placedominoMsg(2, 5, 3), "CMD_placedomino+2+5+3+");
    row("sendlogininfo", wire::cmd::sendlogininfoMsg(4), "CMD_sendlogininfo+4");
    row("full", wire::cmd::fullMsg(), "CMD_full+");
    row("newplayerinfo", wire::cmd::newplayerinfoMsg(3, "Ann"), "CMD_newplayerinfo+3+Ann");
    row("existingplayers", wire::cmd::existingplayersMsg(1, "Bob"), "CMD_existingplayers+1+Bob");
    row("havewrongversion", wire::cmd::havewrongversionMsg("Ann"), "CMD_havewrongversion+Ann");
    row("wrongversion", wire::cmd::wrongversionMsg(), "CMD_wrongversion+");
    row("dealmybones empty hand", wire::cmd::dealmybonesMsg(1, {}), "CMD_dealmybones+1");
    row("dealmybones", wire::cmd::dealmybonesMsg(2, {{1, 7}, {3, 28}}), "CMD_dealmybones+2+1+7+3+28");
    row("loadstats empty board", wire::cmd::loadstatsMsg(5, 28, 0, 3, 14, {}), "CMD_loadstats+5+28+0+3+14");
    row("loadstats", wire::cmd::loadstatsMsg(5, 28, 0, 3, 13, {{1, 1, 27, 1}}), "CMD_loadstats+5+28+0+3+13+1+1+27+1");
    row("spinner", wire::cmd::spinnerMsg(28), "CMD_spinner+28+");
    row("nextplayer", wire::cmd::nextplayerMsg(1, 7, true, 14), "CMD_nextplayer+1+7+1+14+");
    row("nextplayer may draw", wire::cmd::nextplayerMsg(2, 6, false, 9), "CMD_nextplayer+2+6+0+9+");
    row("placedom", wire::cmd::placedomMsg(2, 6, 3, 27, 1, 1, 1), "CMD_placedom+2+6+3+27+1+1+1+");
    row("postscores", wire::cmd::postscoresMsg(1, 2, 0, 0, 17, 17, {{2, 28}, {2, 16}}),
        "CMD_postscores+1+2+0+0+17+17+2+28+2+16");
    row("noplay", wire::cmd::noplayMsg(2), "CMD_noplay+2+");
    row("drawbone", wire::cmd::drawboneMsg(1, 6, 12), "CMD_drawbone+1+6+12+");
    row("drewbone", wire::cmd::drewboneMsg(1, 6, 0), "CMD_drewbone+1+6+0+");
    row("hepasses", wire::cmd::hepassesMsg(2), "CMD_hepasses+2+");
    row("postscores blocked, no bones left listed", wire::cmd::postscoresMsg(0, 1, 12, 5, 9, 4, {}),
        "CMD_postscores+0+1+12+5+9+4");
    row("winner", wire::cmd::winnerMsg("Zizo"), "CMD_winner+Zizo+");
    row("winner tie", wire::cmd::winnerMsg("Ann and Zizo"), "CMD_winner+Ann and Zizo+");
    row("startgame announced", wire::cmd::startgameAnnounceMsg("Ann", 150), "CMD_startgame+Ann+150+");
    row("justwatching", wire::cmd::justwatchingMsg(2, 1), "CMD_justwatching+2+1");
    row("playerdisconnected", wire::cmd::playerdisconnectedMsg(4, "Cy"), "CMD_playerdisconnected+4+Cy");
    row("chat relay", wire::cmd::chatRelayMsg("Ann", "hi+there|clRed"), "CMD_chat+Ann chats: hi+there|clRed");
    row("action relay", wire::cmd::actionRelayMsg("Ann", "waves|clRed"), "CMD_action+Ann waves|clRed");
    row("sound relay", wire::cmd::playasoundRelayMsg(2, "wave4+"), "CMD_playasound+2+wave4+");
}

void TestWire::commands_layouts()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, wire);
    QCOMPARE(built, wire);
}

void TestWire::sanitize_removesEndBytesAndBreaks()
{
    QCOMPARE(wire::sanitize("a\xFF" "b\r\nc"), "a b  c"s);
    QCOMPARE(wire::sanitize("a+b|c"), "a+b|c"s);  // separators are the receiver's business
}

QTEST_APPLESS_MAIN(TestWire)
#include "test_wire.moc"
