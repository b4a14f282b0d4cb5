/*
 * Checks core::ReceivedQueue against a hand-driven core::ManualScheduler, so every handling time
 * is exact: the clock moves only when a test calls advance, and each handler records nowMs() to
 * show when an entry ran. The queue handles an entry at once when it is idle. It paces the rest
 * one tick apart, where the tick is the second constructor argument in ms. Within a per-tick
 * budget of messages and time, connections take turns, and the queue stops its timer once it is
 * empty. The last test checks the scheduler itself: repeating timers, a timer stopping or
 * destroying itself from its own callback, and runUntil.
 */
#include "core/manual_scheduler.h"
#include "core/received_queue.h"

#include <QTest>

class TestQueue : public QObject {
    Q_OBJECT
private slots:
    void idleQueueHandlesAtOnceThenPaces();
    void idleQueueDoesNotTick();
    void dropsWhatAClosedConnectionLeft();
    void connectionsTakeTurns_data();
    void connectionsTakeTurns();
    void tickStopsWhenItsTimeIsUsed();
    void schedulerFiresInDueOrder();
};

void TestQueue::idleQueueHandlesAtOnceThenPaces()
{
    core::ManualScheduler clock;
    std::vector<std::pair<std::int64_t, std::string>> handled;
    // With a 10 ms tick, entries pushed together at 100 run at 100, 110 and 120: the first needs
    // no tick, and each later one waits a full tick.
    core::ReceivedQueue q(clock, 10,
                          [&](const core::ReceivedQueue::Entry &e) { handled.emplace_back(clock.nowMs(), e.text); });
    clock.advance(100);
    q.push(1, "a");
    q.push(1, "b");
    q.push(1, "c");
    // advance(0) runs whatever is due without moving the clock; pushing alone handles nothing, as
    // connectionsTakeTurns shows with size 7 before any advance.
    clock.advance(0);
    QCOMPARE(handled.size(), std::size_t(1));  // no wait for a tick
    QCOMPARE(handled[0], std::make_pair(std::int64_t(100), std::string("a")));
    clock.advance(100);
    QCOMPARE(handled.size(), std::size_t(3));
    QCOMPARE(handled[1], std::make_pair(std::int64_t(110), std::string("b")));
    QCOMPARE(handled[2], std::make_pair(std::int64_t(120), std::string("c")));
    // Idle again: handled at once; right after it, the next waits out the tick.
    clock.advance(3);
    q.push(1, "d");
    clock.advance(0);
    QCOMPARE(handled.back(), std::make_pair(std::int64_t(203), std::string("d")));
    // e is pushed right after d was handled at 203, so it waits out a whole tick: nothing is
    // handled at 208, and e is handled at 213.
    q.push(1, "e");
    clock.advance(5);
    QCOMPARE(handled.size(), std::size_t(4));
    clock.advance(5);
    QCOMPARE(handled.back(), std::make_pair(std::int64_t(213), std::string("e")));
}

void TestQueue::idleQueueDoesNotTick()
{
    core::ManualScheduler clock;
    int calls = 0;
    core::ReceivedQueue q(clock, 1, [&](const core::ReceivedQueue::Entry &) { ++calls; });
    // A nextDue of -1 means no timer is pending; a fresh queue starts none.
    QCOMPARE(clock.nextDue(), std::int64_t(-1));
    q.push(1, "x");
    clock.advance(50);
    QCOMPARE(calls, 1);
    // Once the single entry is handled, the queue is empty and stops ticking, so no timer stays
    // due.
    QVERIFY(!q.ticking());
    QCOMPARE(clock.nextDue(), std::int64_t(-1));
}

void TestQueue::dropsWhatAClosedConnectionLeft()
{
    core::ManualScheduler clock;
    std::vector<std::uint64_t> from;
    core::ReceivedQueue q(clock, 10, [&](const core::ReceivedQueue::Entry &e) { from.push_back(e.from); });
    q.push(7, "a");
    q.push(8, "b");
    q.push(7, "c");
    // Load is counted per connection: 7 sent "a" and "c", two messages of one byte each, while
    // bytes() totals all three.
    QCOMPARE(q.loadFrom(7).messages, std::size_t(2));
    QCOMPARE(q.loadFrom(7).bytes, std::size_t(2));
    QCOMPARE(q.bytes(), std::size_t(3));
    // Both of 7's entries leave before any entry is handled, so only 8's "b" reaches the handler.
    q.dropFrom(7);
    clock.advance(100);
    QCOMPARE(from, std::vector<std::uint64_t>{8});
}

void TestQueue::connectionsTakeTurns_data()
{
    QTest::addColumn<int>("perTick");
    QTest::addColumn<QStringList>("ticks");  // what each tick handles
    // Connection 1 has a backlog; 2 and 3 send after it.
    QTest::newRow("one a tick") << 1 << QStringList{"a1", "b1", "c1", "a2", "c2", "a3", "a4"};
    QTest::newRow("two a tick") << 2 << QStringList{"a1 b1", "c1 a2", "c2 a3", "a4"};
    QTest::newRow("all at once") << 10 << QStringList{"a1 b1 c1 a2 c2 a3 a4"};
}

void TestQueue::connectionsTakeTurns()
{
    QFETCH(int, perTick);
    QFETCH(QStringList, ticks);
    core::ManualScheduler clock;
    QStringList handled;
    std::int64_t lastTick = -1;
    core::ReceivedQueue q(
        clock, 10,
        [&](const core::ReceivedQueue::Entry &e) {
            // Entries handled at the same clock time are joined with spaces into one string, so
            // each string is one tick; lastTick starts at -1, so the first entry always opens a
            // new string.
            if (clock.nowMs() != lastTick)
                handled << QString();
            lastTick = clock.nowMs();
            handled.last() += (handled.last().isEmpty() ? "" : " ") + QString::fromStdString(e.text);
        },
        {}, core::TickBudget{std::size_t(perTick), 1000});
    for (const char *m : {"a1", "a2", "a3", "a4"})
        q.push(1, m);
    q.push(2, "b1");
    q.push(3, "c1");
    q.push(3, "c2");
    QCOMPARE(q.size(), std::size_t(7));
    QCOMPARE(q.loadFrom(1).messages, std::size_t(4));
    // With perTick 2 the turns run a1 b1 | c1 a2 | c2 a3 | a4: connections 1, 2 and 3 are taken in
    // rotation that carries across ticks, and a connection with nothing left is skipped.
    clock.advance(1000);
    // Each connection's own order is kept, and a backlog waits its turn.
    QCOMPARE(handled, ticks);
    QCOMPARE(q.size(), std::size_t(0));
    QCOMPARE(q.bytes(), std::size_t(0));
    QVERIFY(!q.ticking());
}

void TestQueue::tickStopsWhenItsTimeIsUsed()
{
    // A clock on which handling a message takes 3 ms.
    struct BusyClock : core::Scheduler {
        core::ManualScheduler inner;
        std::int64_t worked = 0;
        // The queue sees the inner clock plus all handling so far, while timers still fire on the
        // inner clock alone.
        std::int64_t nowMs() const override { return inner.nowMs() + worked; }
        std::unique_ptr<core::Timer> makeTimer(std::function<void()> onFire) override
        {
            return inner.makeTimer(std::move(onFire));
        }
    } clock;
    std::vector<std::int64_t> startedAt;
    core::ReceivedQueue q(
        clock, 10,
        [&](const core::ReceivedQueue::Entry &) {
            startedAt.push_back(clock.inner.nowMs());
            clock.worked += 3;
        },
        {}, core::TickBudget{100, 5});
    for (int i = 0; i < 5; ++i)
        q.push(1, "m");
    clock.inner.advance(100);
    // 0 and 3 ms into a tick are within its 5 ms; at 6 ms the tick ends.
    QCOMPARE(startedAt, (std::vector<std::int64_t>{0, 0, 10, 10, 20}));
}

void TestQueue::schedulerFiresInDueOrder()
{
    core::ManualScheduler clock;
    std::vector<std::string> log;
    // slow repeats every 1000 ms until it is destroyed, so by 2500 it has fired at 1000 and 2000.
    auto slow = clock.makeTimer([&] { log.push_back("slow@" + std::to_string(clock.nowMs())); });
    std::unique_ptr<core::Timer> once;
    once = clock.makeTimer([&] {
        log.push_back("once@" + std::to_string(clock.nowMs()));
        // once captures its own holder by reference so it can stop itself, and it fires only at
        // 500.
        once->stop();
    });
    slow->start(1000);
    once->start(500);
    clock.advance(2500);
    QCOMPARE(log, (std::vector<std::string>{"once@500", "slow@1000", "slow@2000"}));
    // advance ends exactly at its target even though no timer is due then.
    QCOMPARE(clock.nowMs(), std::int64_t(2500));
    // A timer may destroy itself while firing.
    std::unique_ptr<core::Timer> self;
    self = clock.makeTimer([&] { self.reset(); });
    self->start(1);
    clock.advance(5);
    QVERIFY(!self);
    int fired = 0;
    auto ticker = clock.makeTimer([&] { ++fired; });
    ticker->start(10);
    // runUntil returns true once the predicate holds within its limit, and false when the limit
    // runs out first, as the 5 ms call with a never-true predicate shows.
    QVERIFY(clock.runUntil([&] { return fired == 3; }, 1000));
    QCOMPARE(fired, 3);
    QVERIFY(!clock.runUntil([] { return false; }, 5));
}

// No application object is created: every timer here comes from ManualScheduler.
QTEST_APPLESS_MAIN(TestQueue)
#include "test_queue.moc"
