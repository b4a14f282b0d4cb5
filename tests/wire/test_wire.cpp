#include "wire/messages.h"
#include "wire/dispatcher.h"
#include "wire/errors.h"
#include "wire/fields.h"
#include "wire/framer.h"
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
    // Many messages at the cap in one read are no overflow.
    wire::Framer stream(16);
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
    for (const char *bad : {"", "x", "1x", " 1", "-1", "+1", "99999999999"})
        QVERIFY_THROWS_EXCEPTION(wire::err::Malformed, wire::toNumber(bad));
    QVERIFY_THROWS_EXCEPTION(wire::err::Malformed, wire::toNumber("8", {1, 7}));
}

void TestWire::dispatcher_dropsWhatItCannotRoute()
{
    wire::Dispatcher<std::string *> d;
    d.on(wire::msg::Pass::kCommand, [](std::string_view args, std::string *seen) { *seen = args; });
    d.on<wire::msg::Draw>([](const wire::msg::Draw &m, std::string *seen) { *seen = "draw " + std::to_string(m.slot); });
    std::string seen = "-";
    QVERIFY(!d.dispatch("receivedlist", &seen));
    QVERIFY(!d.dispatch("", &seen));
    QVERIFY(!d.dispatch("+2+", &seen));
    QVERIFY(!d.dispatch("CMD_Pass+2+", &seen));  // names are case-sensitive
    QVERIFY(!d.dispatch("CMD_passx+2+", &seen));
    QCOMPARE(seen, "-"s);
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
    return [m](std::string_view args) { return wire::parse<M>(args) == m; };
}

template <class M>
Parser parserOf()
{
    return [](std::string_view args) { (void)wire::parse<M>(args); };
}

}  // namespace

Q_DECLARE_METATYPE(ParsesBack)
Q_DECLARE_METATYPE(Parser)

// Every message: the exact bytes it is built into, and what a receiver
// that cuts the stream and parses it gets back.
void TestWire::messages_buildAndParseBack_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<ParsesBack>("parsesBack");
    auto row = [](const char *name, const auto &m, const char *expected) {
        QTest::newRow(name) << QByteArray::fromStdString(wire::build(m)) << (QByteArray(expected) + '\xFF')
                            << sameAs(m);
    };
    row("logininfo", wire::msg::Logininfo{1, "1.0.1", "You"}, "CMD_logininfo+1+1.0.1+You\xFF");
    row("chat", wire::msg::Chat{3, wire::msg::withColour("hi+there", "clRed")}, "CMD_chat+3+hi+there|clRed");
    row("action", wire::msg::Action{3, wire::msg::withColour("says: hi", "$00123456")}, "CMD_action+3+says: hi|$00123456");
    row("pass", wire::msg::Pass{2}, "CMD_pass+2+");
    row("draw", wire::msg::Draw{1}, "CMD_draw+1+");
    row("playasound", wire::msg::PlaySound{2, 4}, "CMD_playasound+2+wave4+");
    row("startgame", wire::msg::StartGame{"You", "150"}, "CMD_startgame+You+150+");
    row("justwatch", wire::msg::JustWatch{1, 2}, "CMD_justwatch+1+2");
    row("kickhim", wire::msg::Kickhim{1, 3}, "CMD_kickhim+1+3+");
    row("placedomino", wire::msg::PlaceDomino{2, 5, 3}, "CMD_placedomino+2+5+3+");
    row("sendlogininfo", wire::msg::SendLoginInfo{4}, "CMD_sendlogininfo+4");
    row("full", wire::msg::Full{}, "CMD_full+");
    row("newplayerinfo", wire::msg::NewPlayerInfo{3, "Ann"}, "CMD_newplayerinfo+3+Ann");
    row("existingplayers", wire::msg::ExistingPlayers{1, "Bob"}, "CMD_existingplayers+1+Bob");
    row("havewrongversion", wire::msg::HaveWrongVersion{"Ann"}, "CMD_havewrongversion+Ann");
    row("wrongversion", wire::msg::WrongVersion{}, "CMD_wrongversion+");
    row("dealmybones empty hand", wire::msg::DealMyBones{1, {}}, "CMD_dealmybones+1");
    row("dealmybones", wire::msg::DealMyBones{2, {{1, 7}, {3, 28}}}, "CMD_dealmybones+2+1+7+3+28");
    row("loadstats empty board", wire::msg::LoadStats{5, 28, 0, 3, 14, {}}, "CMD_loadstats+5+28+0+3+14");
    row("loadstats", wire::msg::LoadStats{5, 28, 0, 3, 13, {{1, 1, 27, 1}}}, "CMD_loadstats+5+28+0+3+13+1+1+27+1");
    row("spinner", wire::msg::Spinner{28}, "CMD_spinner+28+");
    row("nextplayer", wire::msg::NextPlayer{1, 7, true, 14}, "CMD_nextplayer+1+7+1+14+");
    row("nextplayer may draw", wire::msg::NextPlayer{2, 6, false, 9}, "CMD_nextplayer+2+6+0+9+");
    row("placedom", wire::msg::PlaceDom{2, 6, 3, 27, 1, 1, 1}, "CMD_placedom+2+6+3+27+1+1+1+");
    row("postscores", wire::msg::PostScores{1, 2, 0, 0, 17, 17, {{2, 28}, {2, 16}}},
        "CMD_postscores+1+2+0+0+17+17+2+28+2+16");
    row("noplay", wire::msg::NoPlay{2}, "CMD_noplay+2+");
    row("drawbone", wire::msg::DrawBone{1, 6, 12}, "CMD_drawbone+1+6+12+");
    row("drewbone", wire::msg::DrewBone{1, 6, 0}, "CMD_drewbone+1+6+0+");
    row("hepasses", wire::msg::HePasses{2}, "CMD_hepasses+2+");
    row("postscores blocked, no bones left listed", wire::msg::PostScores{0, 1, 12, 5, 9, 4, {}},
        "CMD_postscores+0+1+12+5+9+4");
    row("winner", wire::msg::Winner{"Zizo"}, "CMD_winner+Zizo+");
    row("winner tie", wire::msg::Winner{"Ann and Zizo"}, "CMD_winner+Ann and Zizo+");
    row("startgame announced", wire::msg::StartGame{std::string("Ann"), std::to_string(150)}, "CMD_startgame+Ann+150+");
    row("justwatching", wire::msg::JustWatching{2, 1}, "CMD_justwatching+2+1");
    row("dealcommit", wire::msg::DealCommit{std::string(64, 'a')}, ("CMD_dealcommit+" + std::string(64, 'a') + "+").c_str());
    row("dealreveal", wire::msg::DealReveal{std::string(64, '0')}, ("CMD_dealreveal+" + std::string(64, '0') + "+").c_str());
    row("playerdisconnected", wire::msg::PlayerDisconnected{4, "Cy"}, "CMD_playerdisconnected+4+Cy");
    row("chat relay", wire::msg::ChatLine::relay("Ann", "hi+there|clRed"), "CMD_chat+Ann chats: hi+there|clRed");
    row("action relay", wire::msg::ActionLine::relay("Ann", "waves|clRed"), "CMD_action+Ann waves|clRed");
    }

void TestWire::messages_buildAndParseBack()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, wire);
    QFETCH(ParsesBack, parsesBack);
    QCOMPARE(built, wire);
    wire::Framer framer;
    std::vector<std::string> cut;
    QVERIFY(framer.feed(built.toStdString(), cut));
    QVERIFY(!cut.empty());
    const std::string &message = cut.front();
    QVERIFY(parsesBack(std::string_view(message).substr(message.find('+') + 1)));
}

void TestWire::messages_refuseMalformed_data()
{
    namespace msg = wire::msg;
    QTest::addColumn<Parser>("parser");
    QTest::addColumn<QByteArray>("args");
    auto row = [](const char *name, Parser parser, const char *args) {
        QTest::newRow(name) << parser << QByteArray(args);
    };
    row("missing field", parserOf<msg::Pass>(), "");
    row("last field without its separator", parserOf<msg::Pass>(), "2");
    row("extra field", parserOf<msg::Pass>(), "2+3+");
    row("not a number", parserOf<msg::Pass>(), "two+");
    row("sign", parserOf<msg::Pass>(), "-2+");
    row("slot 0", parserOf<msg::Pass>(), "0+");
    row("slot 10", parserOf<msg::Chat>(), "10+hello|clRed");
    row("login slot missing", parserOf<msg::Logininfo>(), "x+1.0.1+Ann");
    row("login version missing", parserOf<msg::Logininfo>(), "1");
    row("place missing arm", parserOf<msg::PlaceDomino>(), "1+3+");
    row("sound not a wave", parserOf<msg::PlaySound>(), "2+beep+");
    row("sound 15", parserOf<msg::PlaySound>(), "2+wave15+");
    row("start without target", parserOf<msg::StartGame>(), "You+");
    row("watch mode 3", parserOf<msg::JustWatch>(), "1+3");
    row("kick target 11", parserOf<msg::Kickhim>(), "1+11+");
    row("login slot 0", parserOf<msg::SendLoginInfo>(), "0");
    row("full with text", parserOf<msg::Full>(), "x");
    row("turn of seat 3", parserOf<msg::NextPlayer>(), "3+7+1+14+");
    row("turn cannot-draw 2", parserOf<msg::NextPlayer>(), "1+7+2+14+");
    row("turn boneyard 29", parserOf<msg::NextPlayer>(), "1+7+0+29+");
    row("placed by seat 0", parserOf<msg::PlaceDom>(), "0+6+3+27+1+1+1+");
    row("placed from hand 8", parserOf<msg::PlaceDom>(), "1+6+8+27+1+1+1+");
    row("placed bone 29", parserOf<msg::PlaceDom>(), "1+6+3+29+1+1+1+");
    row("placed on arm 5", parserOf<msg::PlaceDom>(), "1+6+3+27+5+1+1+");
    row("placed at 26", parserOf<msg::PlaceDom>(), "1+6+3+27+1+26+1+");
    row("orientation 2", parserOf<msg::PlaceDom>(), "1+6+3+27+1+1+2+");
    row("deal odd list", parserOf<msg::DealMyBones>(), "1+1+7+3");
    row("deal bone 0", parserOf<msg::DealMyBones>(), "1+1+0");
    row("deal list without separator", parserOf<msg::DealMyBones>(), "1+1+7+");
    row("board group cut short", parserOf<msg::LoadStats>(), "5+28+0+3+13+1+1+27");
    row("board arm 0", parserOf<msg::LoadStats>(), "5+28+0+3+13+0+1+27+1");
    row("spinner 0", parserOf<msg::Spinner>(), "0+");
    row("bones left of seat 3", parserOf<msg::PostScores>(), "1+2+0+0+17+17+3+28");
    row("round end reason 3", parserOf<msg::PostScores>(), "1+3+0+0+17+17");
    row("winner with extra field", parserOf<msg::Winner>(), "Zizo+x");
    row("watching mode 0", parserOf<msg::JustWatching>(), "2+0");
}

void TestWire::messages_refuseMalformed()
{
    QFETCH(Parser, parser);
    QFETCH(QByteArray, args);
    QVERIFY_THROWS_EXCEPTION(wire::err::Malformed, parser(args.toStdString()));
}

void TestWire::sanitize_removesEndBytesAndBreaks()
{
    QCOMPARE(wire::sanitize("a\xFF" "b\r\nc"), "a b  c"s);
    QCOMPARE(wire::sanitize("a+b|c"), "a+b|c"s);  // separators are the receiver's business
}

QTEST_APPLESS_MAIN(TestWire)
#include "test_wire.moc"
