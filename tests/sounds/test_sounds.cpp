/*
 * Checks the embedded game sounds and the code that plays them. A small RIFF parser reads each
 * file, which is then checked against a table of format, rate and length, for a silent tail, for a
 * peak ceiling, and for loudness close to that of the other files as measured by
 * sounds::integratedLoudness, which is checked on sine waves first. Name lookup is checked for
 * case and for names it must refuse, and WavePlayer runs against a recording output to show which
 * sounds cut each other off. QSoundEffect and SoundEffectOutput must take every file and return
 * promptly.
 */
#include "audio/sound_effect_output.h"
#include "resources/sounds/embedded_sounds.h"
#include "resources/sounds/tools/loudness.h"
#include "shell/wave_player.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

namespace {

// Every sound ends in this much silence, so QSoundEffect's cut tail loses none of it.
constexpr double TAIL_SECONDS = 0.25;
// Seconds allowed between a file's measured length and the table length plus the tail; the stretch
// of tail checked for silence is also shortened by this much.
constexpr double LENGTH_TOLERANCE = 0.005;
// Clear of clipping.
constexpr double CEILING_DB = -1;
// The loudness every sound is made at (LUFS), and how far apart in
// loudness (LU) the quietest and the loudest sound may be.
constexpr double LOUDNESS_LUFS = -24;
constexpr double MOST_APART_LU = 2;
// The WAVE format tag for uncompressed integer PCM.
constexpr quint16 PCM = 1;

// A sound's resource name, sample rate in Hz, bits per sample, channel count, and its length in
// seconds before the silent tail.
struct SoundRow {
    const char *resource;
    int rate, bits, channels;
    double seconds;
};

// The game's sound table; the snore (WAVE6) is plain PCM of 1.6 s, which QSoundEffect can read.
constexpr SoundRow SOUNDS[] = {
    {"ENTERED", 11025, 8, 1, 0.79},   {"SELECTBONE", 44100, 16, 1, 0.13}, {"DRAW", 44100, 16, 1, 0.22},
    {"PLACEBONE", 11025, 8, 1, 0.30}, {"INVALID", 11025, 8, 1, 0.25},     {"PASS", 44100, 16, 1, 0.22},
    {"TURN", 11025, 16, 2, 0.57},     {"TURNNEW", 44100, 8, 1, 0.43},     {"ROUNDOVER", 22050, 8, 1, 2.28},
    {"WINNER", 22050, 16, 1, 2.79},   {"WAVE1", 11025, 8, 1, 0.33},       {"WAVE2", 11025, 8, 1, 0.63},
    {"WAVE3", 11025, 8, 1, 0.71},     {"WAVE4", 22254, 8, 1, 0.47},       {"WAVE5", 11025, 8, 1, 0.95},
    {"WAVE6", 11025, 8, 1, 1.6},      {"WAVE7", 11025, 8, 1, 1.21},       {"WAVE8", 22254, 8, 1, 0.61},
    {"WAVE9", 22050, 8, 1, 0.79},     {"WAVE10", 11025, 8, 1, 1.76},      {"WAVE11", 11025, 8, 1, 2.14},
    {"WAVE12", 22050, 8, 1, 1.68},    {"WAVE13", 8000, 8, 1, 2.31},       {"WAVE14", 22050, 8, 1, 0.24},
};

// The name is used as given, so TURN maps to :/sounds/TURN.wav, and the table's upper case must
// match the resource names.
QString resourcePath(const char *resource) { return QStringLiteral(":/sounds/%1.wav").arg(resource); }

// What a RIFF WAVE file says about itself, read without any decoder.
struct Wave {
    // Fields in the order the fmt chunk stores them; data holds the raw bytes of the data chunk.
    quint16 format = 0, channels = 0, blockAlign = 0, bits = 0;
    quint32 rate = 0, byteRate = 0;
    QByteArray data;
};

// Little-endian reads at a byte offset; each caller checks first that the bytes are there.
quint16 u16(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 u32(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

// Returns nullopt unless the file starts with RIFF and WAVE, its RIFF size is right, every chunk
// fits in the file, and both a fmt chunk of at least 16 bytes and a data chunk appear; a later
// chunk with the same id overwrites an earlier one.
std::optional<Wave> parseWave(const QByteArray &file)
{
    constexpr qsizetype RIFF_HEADER = 12, CHUNK_HEADER = 8, FMT_SIZE = 16;
    // The RIFF size counts everything after its own 8-byte header, so a 1000-byte file must say
    // 992.
    if (file.size() < RIFF_HEADER || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE"
        || u32(file, 4) != quint32(file.size() - CHUNK_HEADER))
        return std::nullopt;
    Wave wave;
    bool haveFormat = false, haveData = false;
    for (qsizetype at = RIFF_HEADER; at + CHUNK_HEADER <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = u32(file, at + 4);
        const qsizetype body = at + CHUNK_HEADER;
        // A chunk that claims more bytes than remain makes the whole file invalid; it is not cut
        // short.
        if (qsizetype(size) > file.size() - body)
            return std::nullopt;
        if (id == "fmt " && size >= FMT_SIZE) {
            wave.format = u16(file, body);
            wave.channels = u16(file, body + 2);
            wave.rate = u32(file, body + 4);
            wave.byteRate = u32(file, body + 8);
            wave.blockAlign = u16(file, body + 12);
            wave.bits = u16(file, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            wave.data = file.mid(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length, so a 17-byte chunk at offset 12 is followed by one
        // pad byte and the next chunk starts at 12 + 8 + 18 = 38.
        at = body + size + (size % 2);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return wave;
}

// Each sample as a fraction of full scale; 8-bit PCM is unsigned around 128.
QList<double> samples(const Wave &wave)
{
    // Any width other than 8 bits is read as 16-bit signed little-endian; channels stay
    // interleaved in file order and a trailing odd byte is dropped. An 8-bit byte of 0 gives -1.0,
    // 128 gives 0 and 255 gives 0.9921875.
    QList<double> out;
    if (wave.bits == 8) {
        for (char byte : wave.data)
            out << (quint8(byte) - 128) / 128.0;
    } else {
        for (qsizetype at = 0; at + 1 < wave.data.size(); at += 2)
            out << qint16(u16(wave.data, at)) / 32768.0;
    }
    return out;
}

// Counts, and keeps out of the test's output, what Qt warns about while it lives.
class WarningCounter {
public:
    // The count is static because a Qt message handler is a plain function; the constructor resets
    // it, so only one counter may be alive at a time, and the destructor puts back the previous
    // handler.
    WarningCounter() : previous_(qInstallMessageHandler(&WarningCounter::count)) { counted_ = 0; }
    ~WarningCounter() { qInstallMessageHandler(previous_); }
    int counted() const { return counted_; }

private:
    static void count(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        // Debug and info messages are neither counted nor passed on, and every other type is
        // counted; nothing goes on to the previous handler, which keeps all of them out of the
        // test's output.
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++counted_;
    }
    static inline int counted_ = 0;
    QtMessageHandler previous_;
};

// Writes down what the player asks of its output.
class RecordingOutput : public shell::WaveOutput {
public:
    // Logs each request as one line; playedOut calls ended() from WaveOutput to stand in for a
    // sound finishing.
    explicit RecordingOutput(QStringList &log) : log_(log) {}
    void play(const QString &resource) override { log_ << QStringLiteral("play ") + resource; }
    void stop() override { log_ << QStringLiteral("stop"); }
    // The sound playing has been heard to its end.
    void playedOut() const { ended(); }

private:
    QStringList &log_;
};

}  // namespace

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    // Registered once before every test, so that the :/sounds paths resolve.
    void initTestCase() { sounds::registerResources(); }

    void names_mapToEmbeddedFiles_data() { addSoundRows(); }
    void names_mapToEmbeddedFiles();
    void unknownNames_mapToNothing_data();
    void unknownNames_mapToNothing();
    void files_matchTheTable_data() { addSoundRows(); }
    void files_matchTheTable();
    void meter_readsASineAsBroadcastMetersDo();
    void files_evenInLoudness();
    void files_loadIntoSoundEffect_data() { addSoundRows(); }
    void files_loadIntoSoundEffect();
    void player_newSoundCutsOffThePlayingOne();
    void player_unknownNameLeavesThePlayingOne();
    void player_turnSoundFollowsAPlacement_data();
    void player_turnSoundFollowsAPlacement();
    void soundEffectOutput_neverBlocksNorFloods();

private:
    static void addSoundRows();
};

// One row per table entry, named after its resource and carrying its index, shared by the three
// tests whose _data slots call this.
void TestSounds::addSoundRows()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(SOUNDS)); ++row)
        QTest::newRow(SOUNDS[row].resource) << row;
}

void TestSounds::names_mapToEmbeddedFiles()
{
    QFETCH(int, row);
    const QString resource = SOUNDS[row].resource;
    const QString lower = resource.toLower();
    const QString mixed = lower.left(1).toUpper() + lower.mid(1);
    // The lookup ignores case: the lower-case, table and first-capital spellings must all give the
    // same path.
    for (const QString &asked : {lower, resource, mixed})
        QCOMPARE(shell::resourceFor(asked).value_or(QString()), resourcePath(SOUNDS[row].resource));
    QVERIFY(QFile::exists(resourcePath(SOUNDS[row].resource)));
}

// Only a bare sound name is taken: no padding, extension or path, and the numbered names only from
// 1 to 14, written without a leading zero.
void TestSounds::unknownNames_mapToNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("no number") << "wave";
    QTest::newRow("below the chatter") << "wave0";
    QTest::newRow("above the chatter") << "wave15";
    QTest::newRow("leading zero") << "wave01";
    QTest::newRow("space inside") << "wave 3";
    QTest::newRow("space around") << " turn";
    QTest::newRow("file name") << "turn.wav";
    QTest::newRow("resource path") << ":/sounds/TURN.wav";
    QTest::newRow("no such sound") << "bell";
}

void TestSounds::unknownNames_mapToNothing()
{
    QFETCH(QString, name);
    QVERIFY(!shell::resourceFor(name));
}

void TestSounds::files_matchTheTable()
{
    QFETCH(int, row);
    const SoundRow &expected = SOUNDS[row];
    QFile file(resourcePath(expected.resource));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<Wave> wave = parseWave(file.readAll());
    QVERIFY2(wave, "not a RIFF WAVE file with a format and a data chunk");

    QCOMPARE(wave->format, PCM);
    QCOMPARE(int(wave->rate), expected.rate);
    QCOMPARE(int(wave->bits), expected.bits);
    QCOMPARE(int(wave->channels), expected.channels);
    // Frames are channels times bytes per sample, so 2 channels of 16 bits give 4, byteRate is the
    // rate times that, and the data must hold whole frames.
    QCOMPARE(int(wave->blockAlign), expected.channels * expected.bits / 8);
    QCOMPARE(wave->byteRate, wave->rate * wave->blockAlign);
    QCOMPARE(wave->data.size() % wave->blockAlign, 0);

    const qsizetype frames = wave->data.size() / wave->blockAlign;
    const double seconds = double(frames) / wave->rate;
    // Frames over rate must equal the table length plus 0.25 s within 5 ms; TURN, at 0.57 + 0.25 =
    // 0.82 s and 11025 Hz, holds about 9040 frames.
    QVERIFY2(std::abs(seconds - (expected.seconds + TAIL_SECONDS)) <= LENGTH_TOLERANCE,
             qPrintable(QStringLiteral("lasts %1 s").arg(seconds)));

    const QList<double> all = samples(*wave);
    // The last 0.245 s, counted in samples across all channels, must be exactly zero; at 11025 Hz
    // mono that is int(2701.125) = 2701 samples.
    const qsizetype tail = qsizetype((TAIL_SECONDS - LENGTH_TOLERANCE) * wave->rate) * wave->channels;
    const auto loudest = [](const QList<double> &part) {
        double peak = 0;
        for (double sample : part)
            peak = std::max(peak, std::abs(sample));
        return peak;
    };
    QCOMPARE(loudest(all.last(tail)), 0.0);
    const double peakDb = 20 * std::log10(loudest(all.first(all.size() - tail)));
    // The peak before the tail, in dB of full scale, may reach -0.95 dB: the -1 dB ceiling with
    // 0.05 dB slack.
    QVERIFY2(peakDb <= CEILING_DB + 0.05, qPrintable(QStringLiteral("peaks at %1 dB").arg(peakDb)));
}

// A sine's loudness is its power (-3 dB at full scale) at any sample rate;
// silence after a sound does not count, however long.
void TestSounds::meter_readsASineAsBroadcastMetersDo()
{
    // A 1 kHz sine of amplitude 0.5 for the given seconds, then the given seconds of zeros.
    const auto sine = [](double rate, double seconds, double silence) {
        std::vector<float> samples(std::size_t(rate * (seconds + silence)));
        for (std::size_t i = 0; i < std::size_t(rate * seconds); ++i)
            samples[i] = float(0.5 * std::sin(2 * std::numbers::pi * 1000 * double(i) / rate));
        return samples;
    };
    for (const double rate : {8000.0, 11025.0, 22254.0, 44100.0, 48000.0}) {
        const double lufs = sounds::integratedLoudness(sine(rate, 2, 0), 1, rate);
        // A full-scale sine reads -3.01, and amplitude 0.5 takes another 20·log10(0.5) = -6.02 dB,
        // so about -9.03 LUFS is expected at every rate.
        QVERIFY2(std::abs(lufs - (-3.01 - 6.02)) < 0.05,
                 qPrintable(QStringLiteral("%1 LUFS at %2 Hz").arg(lufs).arg(rate)));
        const double shortTail = sounds::integratedLoudness(sine(rate, 1, 1), 1, rate);
        // One second of sine followed by 1 s or 6 s of silence must read within 0.01 LU, so the
        // silence is left out of the measurement, not averaged in.
        QVERIFY(std::abs(sounds::integratedLoudness(sine(rate, 1, 6), 1, rate) - shortTail) < 0.01);
    }
    // Pure silence must give the meter's kSilence value exactly.
    QCOMPARE(sounds::integratedLoudness(std::vector<float>(48000), 1, 48000), sounds::kSilence);
}

// Every sound is about as loud as every other.
void TestSounds::files_evenInLoudness()
{
    // quietest starts at 0 and loudest at kSilence, so the first real reading, below 0 and above
    // kSilence, replaces both.
    double quietest = 0, loudest = sounds::kSilence;
    QString report;
    for (const SoundRow &row : SOUNDS) {
        QFile file(resourcePath(row.resource));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<Wave> wave = parseWave(file.readAll());
        QVERIFY(wave);
        const QList<double> all = samples(*wave);
        const std::vector<float> floats(all.begin(), all.end());
        const double lufs = sounds::integratedLoudness(floats, wave->channels, wave->rate);
        quietest = std::min(quietest, lufs);
        loudest = std::max(loudest, lufs);
        // The report lists every sound's loudness to one decimal, so a failure shows which files
        // stand out.
        report += QStringLiteral(" %1 %2").arg(row.resource).arg(lufs, 0, 'f', 1);
    }
    QVERIFY2(loudest - quietest <= MOST_APART_LU, qPrintable(report));
    // Besides the 2 LU spread, every sound must sit between -26 and -22 LUFS, within 2 LU of -24.
    QVERIFY2(quietest >= LOUDNESS_LUFS - MOST_APART_LU && loudest <= LOUDNESS_LUFS + MOST_APART_LU, qPrintable(report));
}

void TestSounds::player_newSoundCutsOffThePlayingOne()
{
    QStringList log;
    shell::WavePlayer player(std::make_unique<RecordingOutput>(log));
    player.play("turn");
    player.play("Wave3");
    // Every play stops the output first, even the first play, so each sound shows up as a stop and
    // then a play.
    const QStringList expected{"stop", "play :/sounds/TURN.wav", "stop", "play :/sounds/WAVE3.wav"};
    QCOMPARE(log, expected);
}

void TestSounds::player_unknownNameLeavesThePlayingOne()
{
    QStringList log;
    shell::WavePlayer player(std::make_unique<RecordingOutput>(log));
    player.play("winner");
    player.play("wave15");
    // An unknown name is dropped before any stop, so the sound that is playing goes on.
    const QStringList expected{"stop", "play :/sounds/WINNER.wav"};
    QCOMPARE(log, expected);
}

// A turn sound asked for while a placement plays is held until the placement is heard out; any
// other sound plays at once and drops a held turn sound, and a turn sound after anything but a
// placement plays at once.
void TestSounds::player_turnSoundFollowsAPlacement_data()
{
    QTest::addColumn<QStringList>("asked");  // "|": the sound playing is heard to its end
    QTest::addColumn<QStringList>("played");
    QTest::newRow("turn after a placement")
        << QStringList{"placebone", "turn", "|"} << QStringList{"PLACEBONE", "TURN"};
    QTest::newRow("new turn sound too") << QStringList{"placebone", "Turnnew", "|"}
                                        << QStringList{"PLACEBONE", "TURNNEW"};
    QTest::newRow("placement already heard out")
        << QStringList{"placebone", "|", "turn"} << QStringList{"PLACEBONE", "TURN"};
    QTest::newRow("a third sound cuts both")
        << QStringList{"placebone", "turn", "winner", "|"} << QStringList{"PLACEBONE", "WINNER"};
    QTest::newRow("others still cut a placement")
        << QStringList{"placebone", "draw"} << QStringList{"PLACEBONE", "DRAW"};
    QTest::newRow("turn cuts other sounds") << QStringList{"selectbone", "turn"} << QStringList{"SELECTBONE", "TURN"};
}

void TestSounds::player_turnSoundFollowsAPlacement()
{
    QFETCH(QStringList, asked);
    QFETCH(QStringList, played);
    QStringList log;
    auto output = std::make_unique<RecordingOutput>(log);
    // The reference is taken before the output moves into the player, which owns it from then on;
    // it stays valid while the player lives.
    const RecordingOutput &out = *output;
    shell::WavePlayer player(std::move(output));
    for (const QString &name : asked) {
        if (name == "|")
            out.playedOut();
        else
            player.play(name);
    }
    QStringList expected;
    // Each sound that plays is expected as a stop followed by its play, in order.
    for (const QString &resource : played)
        expected << "stop"
                 << "play " + resourcePath(qPrintable(resource));
    QCOMPARE(log, expected);
}

// Qt's own wave reader, the one QSoundEffect plays from, takes every file,
// with or without a sound device.
void TestSounds::files_loadIntoSoundEffect()
{
    constexpr int LOAD_DEADLINE_MS = 10000;
    QFETCH(int, row);
    // Keeps Qt's warnings during loading out of the output; their count is not checked here.
    const WarningCounter quiet;
    QSoundEffect effect;
    // "qrc" in front of ":/sounds/..." gives a qrc:/sounds URL, the form QSoundEffect takes for
    // resources.
    effect.setSource(QUrl(QStringLiteral("qrc") + resourcePath(SOUNDS[row].resource)));
    // Waits up to 10 s for loading to end either way; after that, only Ready passes.
    QVERIFY(QTest::qWaitFor([&effect] { return effect.status() != QSoundEffect::Loading; }, LOAD_DEADLINE_MS));
    QCOMPARE(effect.status(), QSoundEffect::Ready);
}

// With or without a sound device: every play returns at once and the
// output says at most one thing about it.
void TestSounds::soundEffectOutput_neverBlocksNorFloods()
{
    constexpr qint64 PROMPT_MS = 5000;
    const WarningCounter warnings;
    QElapsedTimer clock;
    clock.start();
    {
        audio::SoundEffectOutput output;
        for (const SoundRow &row : SOUNDS) {
            // Each sound is stopped and the next one played with one pass of the event loop
            // between them; the whole loop and the output's destruction must finish within 5 s.
            output.stop();
            output.play(resourcePath(row.resource));
            QCoreApplication::processEvents();
        }
        output.stop();
    }
    QVERIFY2(clock.elapsed() < PROMPT_MS, qPrintable(QStringLiteral("took %1 ms").arg(clock.elapsed())));
    // At most one warning over all the plays, not one per sound.
    QVERIFY2(warnings.counted() <= 1, qPrintable(QStringLiteral("%1 warnings").arg(warnings.counted())));
}

// The GUI-less main runs the tests under a core application, with no window system.
QTEST_GUILESS_MAIN(TestSounds)
#include "test_sounds.moc"
