/*
 * Unit tests for the wire layer, without sockets: Framer cuts a byte stream at the end byte and
 * caps unfinished text, FieldReader peels "+"-separated fields and numbers from the front,
 * Dispatcher routes a message by its command name, the cmd builders lay out each message, and
 * wire::sanitize cleans user text. Every builder's output is compared byte for byte with its
 * expected layout plus a trailing end byte. No application object is created, as nothing here
 * needs an event loop.
 */
#include "commands.h"
#include "dispatcher.h"
#include "errors.h"
#include "fields.h"
#include "framer.h"
#include "wire.h"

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
    // The literal is split after \xFF so the following C is not taken as part of the hex escape.
    QTest::newRow("two in one read")
        << QByteArrayList{"CMD_pass+2+\xFF" "CMD_draw+2+\xFF"} << QByteArrayList{"CMD_pass+2+", "CMD_draw+2+"} << 0;
    QTest::newRow("one over two reads")
        << QByteArrayList{"CMD_pa", "ss+2+\xFF"} << QByteArrayList{"CMD_pass+2+"} << 0;
    // Two end bytes in a row give an empty message, which the framer emits as "" rather than
    // dropping.
    QTest::newRow("login leaves an empty entry")
        << QByteArrayList{"CMD_logininfo+1+1.0.1+You\xFF\xFF"} << QByteArrayList{"CMD_logininfo+1+1.0.1+You", ""} << 0;
    // "CMD_b" has no end byte yet, so its 5 bytes stay pending.
    QTest::newRow("rest stays pending") << QByteArrayList{"CMD_a+\xFF" "CMD_b"} << QByteArrayList{"CMD_a+"} << 5;
}

void TestWire::framer_cutsAtEndByte()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QByteArrayList, messages);
    QFETCH(int, pending);
    Framer framer;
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
    // A cap of 16 bytes: 16 pending bytes are accepted, a 17th fails and the pending text is
    // discarded.
    Framer framer(16);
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
    // number() peels "3+"; rest() then returns everything left, including any "+" and "|", and a
    // further field() reads empty.
    FieldReader r("3+hi+there|clRed");
    QCOMPARE(r.number(), 3);
    QCOMPARE(r.rest(), "hi+there|clRed"s);
    QCOMPARE(r.field(), ""s);  // missing field reads empty

    FieldReader last("7");
    // Without a trailing "+" field() returns empty and leaves the text in place.
    QCOMPARE(last.field(), ""s);  // a field without "+" is not peeled...
    QCOMPARE(last.remaining(), "7"s);
    QCOMPARE(last.rest(), "7"s);  // ...but rest() takes it whole
}

void TestWire::fields_groupsIncludingEmptyList()
{
    // The first number is read alone; after beginGroups() pairs are read until groupsEnd(), giving
    // (2,5) and (3,14); the final 14 needs no "+".
    FieldReader r("1+2+5+3+14");
    QCOMPARE(r.number(), 1);
    r.beginGroups();
    std::vector<std::pair<int, int>> pairs;
    while (!r.groupsEnd()) {
        const int a = r.number();
        pairs.emplace_back(a, r.number());
    }
    QCOMPARE(pairs, (std::vector<std::pair<int, int>>{{2, 5}, {3, 14}}));

    // Here beginGroups() comes before the number: "12" is still read, after which groupsEnd() is
    // true.
    FieldReader empty("12");  // a count with no groups after it
    empty.beginGroups();
    QCOMPARE(empty.number(), 12);
    QVERIFY(empty.groupsEnd());
}

void TestWire::fields_badNumberThrows()
{
    // Each bad string is given a "+" so the field itself is present: empty, letters, trailing
    // letters, a leading space and a value too large for int must all throw ConversionError.
    for (const char *bad : {"", "x", "1x", " 1", "99999999999"}) {
        FieldReader r(std::string(bad) + "+");
        QVERIFY_THROWS_EXCEPTION(err::ConversionError, r.number());
    }
    QCOMPARE(toNumber("28"), 28);
}

void TestWire::dispatcher_dropsWhatItCannotRoute()
{
    // The dispatcher's template argument is the extra context passed to each handler, here a
    // pointer to the string the handler fills.
    Dispatcher<std::string *> d;
    // The handler receives the arguments after "CMD_pass+".
    d.on(cmd::pass, [](std::string_view args, std::string *seen) { *seen = args; });
    std::string seen = "-";
    // None of these reach the handler: no CMD_ prefix, empty input, no name, a name in another
    // case and a longer name.
    QVERIFY(!d.dispatch("receivedlist", &seen));
    QVERIFY(!d.dispatch("", &seen));
    QVERIFY(!d.dispatch("+2+", &seen));
    QVERIFY(!d.dispatch("CMD_Pass+2+", &seen));  // names are case-sensitive
    QVERIFY(!d.dispatch("CMD_passx+2+", &seen));
    QCOMPARE(seen, "-"s);
    QVERIFY(d.dispatch("CMD_pass+2+", &seen));
    // The arguments come through with their trailing "+".
    QCOMPARE(seen, "2+"s);
}

void TestWire::commands_layouts_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("wire");
    // Each expected layout gets the end byte appended, so every builder is shown to end its
    // message with one.
    auto row = [](const char *name, const std::string &built, const char *expected) {
        QTest::newRow(name) << QByteArray::fromStdString(built) << (QByteArray(expected) + '\xFF');
    };
    // The 0xFF in the name passes through unchanged, so the result ends in two end bytes, the
    // layout of the framer's "login leaves an empty entry" row.
    row("logininfo", cmd::logininfoMsg(1, "1.0.1", "You\xFF"), "CMD_logininfo+1+1.0.1+You\xFF");
    // Text and colour are joined by "|", and a "+" inside the text is left as it is.
    row("chat", cmd::chatMsg(3, "hi+there", "clRed"), "CMD_chat+3+hi+there|clRed");
    row("action", cmd::actionMsg(3, "says: hi", "$00123456"), "CMD_action+3+says: hi|$00123456");
    row("pass", cmd::passMsg(2), "CMD_pass+2+");
    row("draw", cmd::drawMsg(1), "CMD_draw+1+");
    // The sound number is written as "wave" followed by the number.
    row("playasound", cmd::playasoundMsg(2, 4), "CMD_playasound+2+wave4+");
    row("startgame", cmd::startgameMsg("You", "150"), "CMD_startgame+You+150+");
    // Some layouts end in "+" and some do not; justwatch, sendlogininfo, newplayerinfo,
    // existingplayers and havewrongversion do not.
    row("justwatch", cmd::justwatchMsg(1, 2), "CMD_justwatch+1+2");
    row("kickhim", cmd::kickhimMsg(1, 3), "CMD_kickhim+1+3+");
    row("placedomino", cmd::placedominoMsg(2, 5, 3), "CMD_placedomino+2+5+3+");
    row("sendlogininfo", cmd::sendlogininfoMsg(4), "CMD_sendlogininfo+4");
    row("full", cmd::fullMsg(), "CMD_full+");
    row("newplayerinfo", cmd::newplayerinfoMsg(3, "Ann"), "CMD_newplayerinfo+3+Ann");
    row("existingplayers", cmd::existingplayersMsg(1, "Bob"), "CMD_existingplayers+1+Bob");
    row("havewrongversion", cmd::havewrongversionMsg("Ann"), "CMD_havewrongversion+Ann");
    row("wrongversion", cmd::wrongversionMsg(), "CMD_wrongversion+");
    // An empty list adds no fields, not even a separator.
    row("dealmybones empty hand", cmd::dealmybonesMsg(1, {}), "CMD_dealmybones+1");
    // Each pair is flattened into two fields after the player number.
    row("dealmybones", cmd::dealmybonesMsg(2, {{1, 7}, {3, 28}}), "CMD_dealmybones+2+1+7+3+28");
    row("loadstats empty board", cmd::loadstatsMsg(5, 28, 0, 3, 14, {}), "CMD_loadstats+5+28+0+3+14");
    row("loadstats", cmd::loadstatsMsg(5, 28, 0, 3, 13, {{1, 1, 27, 1}}), "CMD_loadstats+5+28+0+3+13+1+1+27+1");
    row("spinner", cmd::spinnerMsg(28), "CMD_spinner+28+");
    // The bool is written as 1 or 0.
    row("nextplayer", cmd::nextplayerMsg(1, 7, true, 14), "CMD_nextplayer+1+7+1+14+");
    row("nextplayer may draw", cmd::nextplayerMsg(2, 6, false, 9), "CMD_nextplayer+2+6+0+9+");
    row("placedom", cmd::placedomMsg(2, 6, 3, 27, 1, 1, 1), "CMD_placedom+2+6+3+27+1+1+1+");
    row("postscores", cmd::postscoresMsg(1, 2, 0, 0, 17, 17, {{2, 28}, {2, 16}}),
        "CMD_postscores+1+2+0+0+17+17+2+28+2+16");
    row("noplay", cmd::noplayMsg(2), "CMD_noplay+2+");
    row("drawbone", cmd::drawboneMsg(1, 6, 12), "CMD_drawbone+1+6+12+");
    row("drewbone", cmd::drewboneMsg(1, 6, 0), "CMD_drewbone+1+6+0+");
    row("hepasses", cmd::hepassesMsg(2), "CMD_hepasses+2+");
    row("postscores blocked, no bones left listed", cmd::postscoresMsg(0, 1, 12, 5, 9, 4, {}),
        "CMD_postscores+0+1+12+5+9+4");
    row("winner", cmd::winnerMsg("Zizo"), "CMD_winner+Zizo+");
    row("winner tie", cmd::winnerMsg("Ann and Zizo"), "CMD_winner+Ann and Zizo+");
    row("startgame announced", cmd::startgameAnnounceMsg("Ann", 150), "CMD_startgame+Ann+150+");
    row("justwatching", cmd::justwatchingMsg(2, 1), "CMD_justwatching+2+1");
    row("playerdisconnected", cmd::playerdisconnectedMsg(4, "Cy"), "CMD_playerdisconnected+4+Cy");
    // The chat relay puts the name before " chats: " and passes the text and colour through
    // unchanged.
    row("chat relay", cmd::chatRelayMsg("Ann", "hi+there|clRed"), "CMD_chat+Ann chats: hi+there|clRed");
    // The action relay joins name and text with a single space.
    row("action relay", cmd::actionRelayMsg("Ann", "waves|clRed"), "CMD_action+Ann waves|clRed");
    row("sound relay", cmd::playasoundRelayMsg(2, "wave4+"), "CMD_playasound+2+wave4+");
}

void TestWire::commands_layouts()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, wire);
    QCOMPARE(built, wire);
}

void TestWire::sanitize_removesEndBytesAndBreaks()
{
    // Each end byte, CR and LF becomes a space, so CR LF gives two spaces; the literal is split
    // after \xFF because b is a hex digit.
    QCOMPARE(wire::sanitize("a\xFF" "b\r\nc"), "a b  c"s);
    QCOMPARE(wire::sanitize("a+b|c"), "a+b|c"s);  // separators are the receiver's business
}

QTEST_APPLESS_MAIN(TestWire)
#include "test_wire.moc"
