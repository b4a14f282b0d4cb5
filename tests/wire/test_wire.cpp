/*
 * Qt Test cases for the wire layer: each private slot is one test, and each *_data slot builds a
 * table of rows that its twin runs once per row. The tests check that the Framer cuts a byte
 * stream at the end byte and caps pending text. They check that toNumber takes only decimal digits
 * within a range, and that the Dispatcher routes by exact command name. They check that every
 * message builds to exact bytes and parses back after framing, that malformed argument text throws
 * err::Malformed, and what sanitize replaces.
 */
#include "wire/dispatcher.h"
#include "wire/errors.h"
#include "wire/fields.h"
#include "wire/framer.h"
#include "wire/messages.h"
#include "wire/wire.h"

#include <QTest>

#include <functional>

using namespace std::string_literals;

class TestWire : public QObject {
    Q_OBJECT
private slots:
    void framer_cutsAtEndByte_data();
    void framer_cutsAtEndByte();
    void framer_capsPendingText();
    void numbers_areDecimalDigitsInRange();
    void dispatcher_dropsWhatItCannotRoute();
    void messages_buildAndParseBack_data();
    void messages_buildAndParseBack();
    void messages_refuseMalformed_data();
    void messages_refuseMalformed();
    void sanitize_removesEndBytesAndBreaks();
};

void TestWire::framer_cutsAtEndByte_data()
{
    // Each row lists the chunks fed to one Framer in order, the messages it must cut with the end
    // byte stripped, and the byte count it must still hold.
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<int>("pending");
    QTest::newRow("two in one read")
        << QByteArrayList{"CMD_pass+2+\xFF" "CMD_draw+2+\xFF"} << QByteArrayList{"CMD_pass+2+", "CMD_draw+2+"} << 0;
    QTest::newRow("one over two reads") << QByteArrayList{"CMD_pa", "ss+2+\xFF"} << QByteArrayList{"CMD_pass+2+"} << 0;
    // A second end byte right after the first cuts an empty message, which the framer returns
    // rather than skips.
    QTest::newRow("login leaves an empty entry")
        << QByteArrayList{"CMD_logininfo+1+1.0.1+You\xFF\xFF"} << QByteArrayList{"CMD_logininfo+1+1.0.1+You", ""} << 0;
    // Bytes after the last end byte stay pending: "CMD_b" is 5 of them.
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
    // Exactly 16 pending bytes sit at the cap and are still accepted.
    QVERIFY(framer.feed(std::string(16, 'x'), out));
    // One more byte makes 17, over the cap: feed refuses and the pending text is dropped, so
    // nothing is left.
    QVERIFY(!framer.feed("y", out));
    QCOMPARE(framer.pendingSize(), std::size_t(0));
    // Many messages at the cap in one read are no overflow.
    wire::Framer stream(16);
    // Ten messages of 16 bytes plus the end byte make a 170-byte read; the cap bounds what is
    // pending, not what one read carries.
    std::string many;
    for (int i = 0; i < 10; ++i)
        many += std::string(16, 'z') + wire::kEnd;
    QVERIFY(stream.feed(many, out));
    QCOMPARE(out.size(), std::size_t(10));
}

void TestWire::numbers_areDecimalDigitsInRange()
{
    QCOMPARE(wire::toNumber("28"), 28);
    QCOMPARE(wire::toNumber("7", {1, 7}), 7);
    // Empty text, letters, trailing junk, a leading space, either sign and an eleven-digit value
    // all throw, even with the default range.
    for (const char *bad : {"", "x", "1x", " 1", "-1", "+1", "99999999999"})
        QVERIFY_THROWS_EXCEPTION(wire::err::Malformed, wire::toNumber(bad));
    // Digits that parse but lie above the range's top of 7 also throw.
    QVERIFY_THROWS_EXCEPTION(wire::err::Malformed, wire::toNumber("8", {1, 7}));
}

void TestWire::dispatcher_dropsWhatItCannotRoute()
{
    // The context is a pointer to the test's string, so each handler reports what it saw by
    // writing through it.
    wire::Dispatcher<std::string *> d;
    d.on(wire::msg::to_host::Pass::kCommand, [](std::string_view args, std::string *seen) { *seen = args; });
    d.on<wire::msg::to_host::Draw>(
        [](const wire::msg::to_host::Draw &m, std::string *seen) { *seen = "draw " + std::to_string(m.slot); });
    std::string seen = "-";
    // No "+" means no command word; a leading "+" leaves an empty one; a capital letter or extra
    // letters name an unknown command; none of these reaches a handler.
    QVERIFY(!d.dispatch("receivedlist", &seen));
    QVERIFY(!d.dispatch("", &seen));
    QVERIFY(!d.dispatch("+2+", &seen));
    QVERIFY(!d.dispatch("CMD_Pass+2+", &seen));  // names are case-sensitive
    QVERIFY(!d.dispatch("CMD_passx+2+", &seen));
    QCOMPARE(seen, "-"s);
    // The raw handler gets everything after "CMD_pass+", trailing separator included.
    QVERIFY(d.dispatch("CMD_pass+2+", &seen));
    QCOMPARE(seen, "2+"s);
    QVERIFY(d.dispatch("CMD_draw+1+", &seen));
    QCOMPARE(seen, "draw 1"s);
    // A typed handler never sees a message that does not parse.
    QVERIFY_THROWS_EXCEPTION(wire::err::Malformed, d.dispatch("CMD_draw+one+", &seen));
    QCOMPARE(seen, "draw 1"s);
}

namespace {

// Parses a message's argument text as its own type and compares the values.
using ParsesBack = std::function<bool(std::string_view args)>;
// Parses argument text as one message type; throws when it is malformed.
using Parser = std::function<void(std::string_view args)>;

template <class M>
ParsesBack sameAs(const M &m)
{
    // Captures the message by value so the check still holds it when the row runs later.
    return [m](std::string_view args) { return wire::parse<M>(args) == m; };
}

template <class M>
Parser parserOf()
{
    return [](std::string_view args) { (void)wire::parse<M>(args); };
}

}  // namespace

// Registers both std::function types so QTest columns and QFETCH can carry them.
Q_DECLARE_METATYPE(ParsesBack)
Q_DECLARE_METATYPE(Parser)

// Every message: the exact bytes it is built into, and what a receiver
// that cuts the stream and parses it gets back.
void TestWire::messages_buildAndParseBack_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<ParsesBack>("parsesBack");
    // Appends one end byte to the expected text; the logininfo row already ends in one, so its
    // bytes end in two, as in the framer row above.
    auto row = [](const char *name, const auto &m, const char *expected) {
        QTest::newRow(name) << QByteArray::fromStdString(wire::build(m)) << (QByteArray(expected) + '\xFF')
                            << sameAs(m);
    };
    row("logininfo", wire::msg::to_host::Login{1, "1.0.1", "You"}, "CMD_logininfo+1+1.0.1+You\xFF");
    // The "+" inside the chat text survives because the text is read as the rest of the message,
    // not as a field.
    row("chat", wire::msg::to_host::Chat{3, wire::msg::withColour("hi+there", "clRed")}, "CMD_chat+3+hi+there|clRed");
    row("action", wire::msg::to_host::Action{3, wire::msg::withColour("says: hi", "$00123456")},
        "CMD_action+3+says: hi|$00123456");
    row("pass", wire::msg::to_host::Pass{2}, "CMD_pass+2+");
    row("draw", wire::msg::to_host::Draw{1}, "CMD_draw+1+");
    row("playasound", wire::msg::to_host::ChatterSound{2, 4}, "CMD_playasound+2+wave4+");
    row("startgame", wire::msg::to_host::StartGame{"You", "150"}, "CMD_startgame+You+150+");
    row("justwatch", wire::msg::to_host::JustWatch{1, 2}, "CMD_justwatch+1+2");
    row("kickhim", wire::msg::to_host::RemovePlayer{1, 3}, "CMD_kickhim+1+3+");
    row("placedomino", wire::msg::to_host::Place{2, 5, 3}, "CMD_placedomino+2+5+3+");
    row("sendlogininfo", wire::msg::to_window::SlotGiven{4}, "CMD_sendlogininfo+4");
    row("full", wire::msg::to_window::TableFull{}, "CMD_full+");
    row("newplayerinfo", wire::msg::to_window::PlayerArrived{3, "Ann"}, "CMD_newplayerinfo+3+Ann");
    row("existingplayers", wire::msg::to_window::PlayerPresent{1, "Bob"}, "CMD_existingplayers+1+Bob");
    row("havewrongversion", wire::msg::to_window::NewcomerVersionDiffers{"Ann"}, "CMD_havewrongversion+Ann");
    row("wrongversion", wire::msg::to_window::HostVersionDiffers{}, "CMD_wrongversion+");
    // With an empty hand the seat is the last field and has no "+" after it.
    row("dealmybones empty hand", wire::msg::to_window::HandDealt{1, {}}, "CMD_dealmybones+1");
    row("dealmybones", wire::msg::to_window::HandDealt{2, {{1, 7}, {3, 28}}}, "CMD_dealmybones+2+1+7+3+28");
    row("loadstats empty board", wire::msg::to_window::TableSnapshot{5, 28, 0, 3, 14, {}}, "CMD_loadstats+5+28+0+3+14");
    // Five header fields, the last one bare, then one "+"-led group of arm, position, bone and
    // orientation for each board cell.
    row("loadstats", wire::msg::to_window::TableSnapshot{5, 28, 0, 3, 13, {{1, 1, 27, 1}}},
        "CMD_loadstats+5+28+0+3+13+1+1+27+1");
    row("spinner", wire::msg::to_window::Spinner{28}, "CMD_spinner+28+");
    // The true flag is written as 1; the next row's false is written as 0.
    row("nextplayer", wire::msg::to_window::NextTurn{1, 7, true, 14}, "CMD_nextplayer+1+7+1+14+");
    row("nextplayer may draw", wire::msg::to_window::NextTurn{2, 6, false, 9}, "CMD_nextplayer+2+6+0+9+");
    row("placedom", wire::msg::to_window::Placed{2, 6, 3, 27, 1, 1, 1}, "CMD_placedom+2+6+3+27+1+1+1+");
    row("postscores", wire::msg::to_window::RoundScored{1, 2, 0, 0, 17, 17, {{2, 28}, {2, 16}}},
        "CMD_postscores+1+2+0+0+17+17+2+28+2+16");
    row("noplay", wire::msg::to_window::PlaceRefused{2}, "CMD_noplay+2+");
    row("drawbone", wire::msg::to_window::BoneDrawn{1, 6, 12}, "CMD_drawbone+1+6+12+");
    row("drewbone", wire::msg::to_window::DrawSeen{1, 6, 0}, "CMD_drewbone+1+6+0+");
    row("hepasses", wire::msg::to_window::Passed{2}, "CMD_hepasses+2+");
    // An empty bones-left list ends the message at the last pip count with no separator.
    row("postscores blocked, no bones left listed", wire::msg::to_window::RoundScored{0, 1, 12, 5, 9, 4, {}},
        "CMD_postscores+0+1+12+5+9+4");
    row("winner", wire::msg::to_window::GameWon{"Zizo"}, "CMD_winner+Zizo+");
    row("winner tie", wire::msg::to_window::GameWon{"Ann and Zizo"}, "CMD_winner+Ann and Zizo+");
    row("startgame announced", wire::msg::to_window::GameStarted{std::string("Ann"), std::to_string(150)},
        "CMD_startgame+Ann+150+");
    row("justwatching", wire::msg::to_window::WatchChanged{2, 1}, "CMD_justwatching+2+1");
    row("dealcommit", wire::msg::to_window::DealCommitted{std::string(64, 'a')},
        ("CMD_dealcommit+" + std::string(64, 'a') + "+").c_str());
    row("dealreveal", wire::msg::to_window::DealRevealed{std::string(64, '0')},
        ("CMD_dealreveal+" + std::string(64, '0') + "+").c_str());
    row("playerdisconnected", wire::msg::to_window::PlayerLeft{4, "Cy"}, "CMD_playerdisconnected+4+Cy");
    // A relay puts the sender's name and " chats: " before the text and passes the text unchanged,
    // "|" included.
    row("chat relay", wire::msg::to_window::ChatLine::relay("Ann", "hi+there|clRed"),
        "CMD_chat+Ann chats: hi+there|clRed");
    row("action relay", wire::msg::to_window::ActionLine::relay("Ann", "waves|clRed"), "CMD_action+Ann waves|clRed");
}

void TestWire::messages_buildAndParseBack()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, wire);
    QFETCH(ParsesBack, parsesBack);
    // Build output must match the expected bytes exactly, end byte included.
    QCOMPARE(built, wire);
    wire::Framer framer;
    std::vector<std::string> cut;
    QVERIFY(framer.feed(built.toStdString(), cut));
    QVERIFY(!cut.empty());
    // front is used because the logininfo row also yields an empty second entry.
    const std::string &message = cut.front();
    // Arguments start after the first "+"; "CMD_pass+2+" gives "2+".
    QVERIFY(parsesBack(std::string_view(message).substr(message.find('+') + 1)));
}

void TestWire::messages_refuseMalformed_data()
{
    namespace msg = wire::msg;
    QTest::addColumn<Parser>("parser");
    QTest::addColumn<QByteArray>("args");
    // Each row pairs a parser for one message type with argument text that breaks one rule of its
    // layout.
    auto row = [](const char *name, Parser parser, const char *args) {
        QTest::newRow(name) << parser << QByteArray(args);
    };
    row("missing field", parserOf<msg::to_host::Pass>(), "");
    // The slot field needs its "+", so a bare "2" is missing it.
    row("last field without its separator", parserOf<msg::to_host::Pass>(), "2");
    // After the slot, the leftover "3+" makes the end check throw.
    row("extra field", parserOf<msg::to_host::Pass>(), "2+3+");
    row("not a number", parserOf<msg::to_host::Pass>(), "two+");
    row("sign", parserOf<msg::to_host::Pass>(), "-2+");
    row("slot 0", parserOf<msg::to_host::Pass>(), "0+");
    row("slot 10", parserOf<msg::to_host::Chat>(), "10+hello|clRed");
    row("login slot missing", parserOf<msg::to_host::Login>(), "x+1.0.1+Ann");
    row("login version missing", parserOf<msg::to_host::Login>(), "1");
    row("place missing arm", parserOf<msg::to_host::Place>(), "1+3+");
    row("sound not a wave", parserOf<msg::to_host::ChatterSound>(), "2+beep+");
    row("sound 15", parserOf<msg::to_host::ChatterSound>(), "2+wave15+");
    row("start without target", parserOf<msg::to_host::StartGame>(), "You+");
    row("watch mode 3", parserOf<msg::to_host::JustWatch>(), "1+3");
    row("kick target 11", parserOf<msg::to_host::RemovePlayer>(), "1+11+");
    row("login slot 0", parserOf<msg::to_window::SlotGiven>(), "0");
    row("full with text", parserOf<msg::to_window::TableFull>(), "x");
    row("turn of seat 3", parserOf<msg::to_window::NextTurn>(), "3+7+1+14+");
    row("turn cannot-draw 2", parserOf<msg::to_window::NextTurn>(), "1+7+2+14+");
    row("turn boneyard 29", parserOf<msg::to_window::NextTurn>(), "1+7+0+29+");
    row("placed by seat 0", parserOf<msg::to_window::Placed>(), "0+6+3+27+1+1+1+");
    row("placed from hand 8", parserOf<msg::to_window::Placed>(), "1+6+8+27+1+1+1+");
    row("placed bone 29", parserOf<msg::to_window::Placed>(), "1+6+3+29+1+1+1+");
    row("placed on arm 5", parserOf<msg::to_window::Placed>(), "1+6+3+27+5+1+1+");
    row("placed at 26", parserOf<msg::to_window::Placed>(), "1+6+3+27+1+26+1+");
    row("orientation 2", parserOf<msg::to_window::Placed>(), "1+6+3+27+1+1+2+");
    // Position 3 has no bone after it, so the last group is cut short.
    row("deal odd list", parserOf<msg::to_window::HandDealt>(), "1+1+7+3");
    row("deal bone 0", parserOf<msg::to_window::HandDealt>(), "1+1+0");
    // The trailing "+" starts another group whose number is empty.
    row("deal list without separator", parserOf<msg::to_window::HandDealt>(), "1+1+7+");
    // Only three of a cell's four values, so the orientation is missing.
    row("board group cut short", parserOf<msg::to_window::TableSnapshot>(), "5+28+0+3+13+1+1+27");
    row("board arm 0", parserOf<msg::to_window::TableSnapshot>(), "5+28+0+3+13+0+1+27+1");
    row("spinner 0", parserOf<msg::to_window::Spinner>(), "0+");
    row("bones left of seat 3", parserOf<msg::to_window::RoundScored>(), "1+2+0+0+17+17+3+28");
    row("round end reason 3", parserOf<msg::to_window::RoundScored>(), "1+3+0+0+17+17");
    row("winner with extra field", parserOf<msg::to_window::GameWon>(), "Zizo+x");
    row("watching mode 0", parserOf<msg::to_window::WatchChanged>(), "2+0");
}

void TestWire::messages_refuseMalformed()
{
    QFETCH(Parser, parser);
    QFETCH(QByteArray, args);
    QVERIFY_THROWS_EXCEPTION(wire::err::Malformed, parser(args.toStdString()));
}

void TestWire::sanitize_removesEndBytesAndBreaks()
{
    // Each of the \xFF byte, carriage return and newline becomes one space, so "a\xFFb\r\nc" turns
    // into "a b  c" with two spaces.
    QCOMPARE(wire::sanitize("a\xFF"
                            "b\r\nc"),
             "a b  c"s);
    QCOMPARE(wire::sanitize("a+b|c"), "a+b|c"s);  // separators are the receiver's business
}

// Builds main with no application object; the tests need no event loop.
QTEST_APPLESS_MAIN(TestWire)
#include "test_wire.moc"
