#pragma once
// Drives a player window without a socket: host messages go in through the
// window's receive path on a virtual clock, and what the window sends,
// shows in boxes or plays is captured.
#include "core/manual_scheduler.h"
#include "shell/about_window.h"
#include "shell/chat_area.h"
#include "shell/spy_list_window.h"
#include "table/picture.h"
#include "table/player_window.h"
#include "wire/framer.h"
#include "wire/messages.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

struct Harness {
    core::ManualScheduler clock;
    shell::AboutWindow about;
    std::unique_ptr<table::PlayerWindow> w;
    std::vector<std::string> sent;
    QStringList boxes, sounds, tally;

    Harness()
    {
        w = std::make_unique<table::PlayerWindow>(clock);
        w->setCompanions(nullptr, nullptr, nullptr, nullptr, &about, nullptr);
        w->setOutbox([this](const std::string &m) { sent.push_back(m); });
        w->setMessageBox([this](const QString &t) { boxes << t; });
        w->setSoundPlayer([this](const QString &s) { sounds << s; });
        QObject::connect(w.get(), &table::PlayerWindow::tallyGame, [this](const QString &t) { tally << t; });
    }

    // Whole built messages, cut at the end byte as the connection does.
    void feed(const std::string &messages)
    {
        wire::Framer framer;
        std::vector<std::string> cut;
        framer.feed(messages, cut);
        for (auto &m : cut)
            w->receive(std::move(m));
        clock.advance(std::int64_t(cut.size()) + 1);
    }
    // Logs in at seat with the given seat names (seat 1, seat 2).
    void login(int seat, const std::string &name1 = "Ann", const std::string &name2 = "")
    {
        feed(wire::build(wire::msg::to_window::SlotGiven{seat}));
        if (!name1.empty())
            feed(wire::build(wire::msg::to_window::PlayerArrived{1, name1}));
        if (!name2.empty())
            feed(wire::build(wire::msg::to_window::PlayerArrived{2, name2}));
        sent.clear();
        sounds.clear();
    }

    template <class T = QWidget>
    T *get(const QString &name) const
    {
        T *found = w->findChild<T *>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }
    table::Picture *pic(const QString &name) const { return get<table::Picture>(name); }
    QString text(const QString &label) const { return get<QLabel>(label)->text(); }
    bool shown(const QString &name) const { return !get(name)->isHidden(); }
    QString chatText() const { return w->chat()->mainchat()->toPlainText(); }

    // table::Hand slots' bones from left to right.
    std::vector<int> handLeftToRight() const
    {
        std::vector<table::Picture *> row;
        for (int s = 1; s <= 7; ++s)
            row.push_back(pic(QString("bone_%1").arg(s)));
        std::sort(row.begin(), row.end(), [](table::Picture *a, table::Picture *b) { return a->x() < b->x(); });
        std::vector<int> out;
        for (table::Picture *p : row)
            out.push_back(p->tag());
        return out;
    }
    int slotTop(int s) const { return pic(QString("bone_%1").arg(s))->y(); }
    void mouse(const QString &name, Qt::MouseButton button, bool release = false)
    {
        QWidget *target = get(name);
        if (release)
            QTest::mouseRelease(target, button, {}, QPoint(5, 5));
        else
            QTest::mousePress(target, button, {}, QPoint(5, 5));
    }
};

// Bone numbers of a double-six set, from its two values.
inline int boneOf(int a, int b)
{
    const int top = std::min(a, b), bottom = std::max(a, b);
    int n = 1;
    for (int t = 0; t < top; ++t)
        n += 7 - t;
    return n + bottom - top;
}
