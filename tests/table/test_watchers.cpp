// The seat menu, the removal of spies and the quick instructions, driven
// through a player window without a socket.
#include "shell/link.h"
#include "tests/table/harness.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

class TestWatchers : public QObject {
    Q_OBJECT
private slots:
    void seatMenuEnableRules_data();
    void seatMenuEnableRules();
    void seatMenuItemsSend_data();
    void seatMenuItemsSend();
    void spyRemovalActsOnTheLineUnderThePointer_data();
    void spyRemovalActsOnTheLineUnderThePointer();
    void spyWithoutANumberRemovesNobody();
    void ctrlIShowsQuickInstructionsAndItsButtonHides();
    void quickInstructionsTexts();
    void boardLogoOpensTheSiteOnly();
};

namespace {

// A right click as the window system delivers it: a context-menu request.
void rightClick(QWidget *target, QPoint at = {5, 5})
{
    // A Mouse-reason context-menu event with local and global positions. sendEvent delivers it at
    // once, so the handler has run before this returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
}

void pointerAt(QWidget *viewport, QPoint at)
{
    // A move with no button held: the spy list takes the line under the pointer from this event,
    // as the "tag" checks show.
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
}

// Logs a window in at seat 1 with Bob in seat 2, hosting or not.
void seated(Harness &h, bool host, const std::string &seat2 = "Bob")
{
    // Both the host flag and the host controls are set, so the rows cover a full host or a plain
    // player.
    h.w->setIsHost(host);
    h.w->setHostControls(host);
    h.login(1, "Ann", seat2);
    h.w->show();
}

}  // namespace

// Rows: which control is right-clicked, who sits in seat 2, the slot the menu must record, and
// which items are enabled. A host may remove any occupied seat, its own included, while an empty
// seat leaves only the watch items. A player gets nothing enabled, and the bones counter counts as
// slot 1.
void TestWatchers::seatMenuEnableRules_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("control");
    QTest::addColumn<std::string>("seat2");  // empty: seat 2 shows "<Waiting>"
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("watch");  // both "Set" and "Unset"
    QTest::newRow("host, own seat") << true << "label_playername1" << std::string("Bob") << 1 << true << true;
    QTest::newRow("host, other seat") << true << "label_playername2" << std::string("Bob") << 2 << true << true;
    QTest::newRow("host, empty seat") << true << "label_playername2" << std::string() << 2 << false << true;
    QTest::newRow("host, bones counter") << true << "label_bones" << std::string("Bob") << 1 << true << true;
    QTest::newRow("player, other seat") << false << "label_playername1" << std::string("Bob") << 1 << false << false;
    QTest::newRow("player, empty seat") << false << "label_playername2" << std::string() << 2 << false << false;
    QTest::newRow("player, bones counter") << false << "label_bones" << std::string("Bob") << 1 << false << false;
}

void TestWatchers::seatMenuEnableRules()
{
    QFETCH(bool, host);
    QFETCH(QString, control);
    QFETCH(std::string, seat2);
    QFETCH(int, slot);
    QFETCH(bool, remove);
    QFETCH(bool, watch);
    Harness h;
    seated(h, host, seat2);
    auto *menu = h.get<QMenu>("popup_kick");
    QVERIFY(!menu->isVisible());
    rightClick(h.get(control));
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 5000);  // opens whether or not anything is enabled
    // The menu's "tag" property keeps the slot that was clicked; the items act on that slot.
    QCOMPARE(menu->property("tag").toInt(), slot);
    QCOMPARE(h.get<QAction>("RemoveFromGame1")->isEnabled(), remove);
    QCOMPARE(h.get<QAction>("SettoJustWatch1")->isEnabled(), watch);
    QCOMPARE(h.get<QAction>("UnsetJustWatch1")->isEnabled(), watch);
    menu->close();
}

// For JustWatch the first field is the slot (2, or 1 through the bones counter) and the second
// chooses the action: 1 sets, 2 unsets. Rows that send nothing show that being logged out or not
// hosting blocks the items.
void TestWatchers::seatMenuItemsSend_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("item");
    QTest::addColumn<std::vector<std::string>>("sent");
    using V = std::vector<std::string>;
    QTest::newRow("remove seat 2") << true << true << "label_playername2"
                                   << "RemoveFromGame1" << V{wire::build(wire::msg::to_host::RemovePlayer{1, 2})};
    QTest::newRow("remove own seat") << true << true << "label_playername1"
                                     << "RemoveFromGame1" << V{wire::build(wire::msg::to_host::RemovePlayer{1, 1})};
    QTest::newRow("set seat 2 to watch") << true << true << "label_playername2"
                                         << "SettoJustWatch1" << V{wire::build(wire::msg::to_host::JustWatch{2, 1})};
    QTest::newRow("unset seat 2") << true << true << "label_playername2"
                                  << "UnsetJustWatch1" << V{wire::build(wire::msg::to_host::JustWatch{2, 2})};
    QTest::newRow("set via bones counter") << true << true << "label_bones"
                                           << "SettoJustWatch1" << V{wire::build(wire::msg::to_host::JustWatch{1, 1})};
    QTest::newRow("not logged in: nothing") << true << false << "label_playername2"
                                            << "SettoJustWatch1" << V{};
    QTest::newRow("not logged in: no removal") << true << false << "label_playername2"
                                               << "RemoveFromGame1" << V{};
    QTest::newRow("player cannot remove") << false << true << "label_playername2"
                                          << "RemoveFromGame1" << V{};
    QTest::newRow("player cannot set") << false << true << "label_playername2"
                                       << "SettoJustWatch1" << V{};
}

void TestWatchers::seatMenuItemsSend()
{
    QFETCH(bool, host);
    QFETCH(bool, loggedIn);
    QFETCH(QString, control);
    QFETCH(QString, item);
    QFETCH(std::vector<std::string>, sent);
    Harness h;
    h.w->setIsHost(host);
    if (loggedIn)
        h.login(1, "Ann", "Bob");
    else
        h.w->setOutbox([&](const std::string &m) { h.sent.push_back(m); });
    h.w->show();
    rightClick(h.get(control));
    h.get<QAction>(item)->trigger();
    QCOMPARE(h.sent, sent);
    h.get<QMenu>("popup_kick")->close();
}

// pointerRow picks the line under the pointer, and tag is the row the list must note: 0 or 1, or
// -1 when the pointer is below every line. The removal carries the number before the colon, 3 for
// Cy and 5 for Dee.
void TestWatchers::spyRemovalActsOnTheLineUnderThePointer_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<int>("pointerRow");  // -1: below the last line
    QTest::addColumn<int>("tag");
    QTest::addColumn<std::vector<std::string>>("sent");
    using V = std::vector<std::string>;
    // The first line is selected but the pointer is over the second, so Dee (5) is removed: the
    // pointer decides, not the selection.
    QTest::newRow("second line, first selected")
        << true << 1 << 1 << V{wire::build(wire::msg::to_host::RemovePlayer{1, 5})};
    QTest::newRow("first line") << true << 0 << 0 << V{wire::build(wire::msg::to_host::RemovePlayer{1, 3})};
    QTest::newRow("below the last line") << true << -1 << -1 << V{};
    QTest::newRow("not the host") << false << 1 << 1 << V{};
}

void TestWatchers::spyRemovalActsOnTheLineUnderThePointer()
{
    QFETCH(bool, host);
    QFETCH(int, pointerRow);
    QFETCH(int, tag);
    QFETCH(std::vector<std::string>, sent);
    Harness h;
    seated(h, host);
    // These arrivals come after seating, so they show up in the spy list as "3: Cy" and "5: Dee".
    h.feed(wire::build(wire::msg::to_window::PlayerArrived{3, "Cy"}));
    h.feed(wire::build(wire::msg::to_window::PlayerArrived{5, "Dee"}));
    // Messages from login and the arrivals are dropped, so only the removal is compared.
    h.sent.clear();
    shell::SpyListWindow *spies = h.w->spyList();
    QCOMPARE(spies->spies(), (QStringList{"3: Cy", "5: Dee"}));
    spies->show();
    QListWidget *list = spies->list();
    // The first row is selected in every case, to show that the selection does not decide.
    list->setCurrentRow(0);
    const QRect last = list->visualItemRect(list->item(1));
    // 20 pixels under the last line's bottom, where no item lies.
    const QPoint at = pointerRow < 0 ? QPoint(10, last.bottom() + 20)
                                     : list->visualItemRect(list->item(pointerRow)).center();
    pointerAt(list->viewport(), at);
    QCOMPARE(list->property("tag").toInt(), tag);
    rightClick(list->viewport(), at);
    QTRY_VERIFY_WITH_TIMEOUT(spies->menu()->isVisible(), 5000);
    QAction *kickhim = spies->findChild<QAction *>("popup_kickhim");
    // The remove item is enabled only for the host.
    QCOMPARE(kickhim->isEnabled(), host);
    // The pointer travels to the menu over other lines; the line noted at opening counts.
    kickhim->trigger();
    QCOMPARE(h.sent, sent);
    spies->menu()->close();
}

void TestWatchers::spyWithoutANumberRemovesNobody()
{
    Harness h;
    seated(h, true);
    shell::SpyListWindow *spies = h.w->spyList();
    // The line has no number before its colon, so even with the pointer on it a removal finds
    // nobody to name.
    spies->list()->addItem("x: Cy");
    spies->show();
    pointerAt(spies->list()->viewport(), spies->list()->visualItemRect(spies->list()->item(0)).center());
    // The removal is called directly, without the menu.
    spies->removePointedSpy();
    QVERIFY(h.sent.empty());
}

void TestWatchers::ctrlIShowsQuickInstructionsAndItsButtonHides()
{
    Harness h;
    h.w->show();
    h.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.w.get(), 5000));
    QWidget *panel = h.get("panel_help");
    QVERIFY(panel->isHidden());
    // The panel's place and size are fixed.
    QCOMPARE(panel->geometry(), QRect(80, 48, 601, 281));
    QTest::keyClick(h.w.get(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 5000);
    // Also while a game is on, and above what lies on the board.
    QTest::mouseClick(h.get("button_help"), Qt::LeftButton);
    QVERIFY(panel->isHidden());
    h.login(1, "Ann", "Bob");
    // The login and this message put pieces on the board, to check that the panel still shows
    // above them.
    h.feed(wire::build(wire::msg::to_window::Spinner{28}));
    QTest::keyClick(h.w.get(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 5000);
    // Qt keeps siblings in stacking order in children(), with the topmost last, so the panel must
    // have been raised above every board piece.
    QCOMPARE(panel->parentWidget()->children().last(), panel);  // nothing of the board above it
    QTest::mouseClick(h.get("button_help"), Qt::LeftButton);
    QVERIFY(panel->isHidden());
}

void TestWatchers::quickInstructionsTexts()
{
    Harness h;
    QCOMPARE(h.text("label_helptitle"), QString("How to Place Dominoes."));
    QCOMPARE(h.text("label_help1"), QString("A doublet is randomly choosen. Players will match the doublet by "
                                            "clicking on the \"Place Bone Here\" images. "));
    QCOMPARE(h.text("label_help2"), QString("After dominoes are placed, the images turn into the dominoes. "
                                            "Click on the Big dominoes to place your domino next to it. "));
    // The pictures are made of the board's own pieces: a marker and bone faces.
    for (const char *name : {"image_help1", "image_help2"}) {
        const auto &layers = h.pic(name)->layers();
        // uses() checks whether any layer of the picture comes from the given list at the given
        // index.
        const auto uses = [&](resources::List list, int index) {
            return std::any_of(layers.begin(), layers.end(),
                               [&](const table::Picture::Layer &l) { return l.list == list && l.index == index; });
        };
        // Each picture needs a back_h or back_v face at index 0 and a little_back_h at index 0.
        QVERIFY2(uses(resources::List::back_h, 0) || uses(resources::List::back_v, 0), name);
        QVERIFY2(uses(resources::List::little_back_h, 0), name);
    }
    // image_help1 must also use back_h at index 1.
    QVERIFY(
        std::any_of(h.pic("image_help1")->layers().begin(), h.pic("image_help1")->layers().end(),
                    [](const table::Picture::Layer &l) { return l.list == resources::List::back_h && l.index == 1; }));
    // The keys of play are listed too, whole, inside the panel and clear of everything else on it.
    auto *keys = h.get<QLabel>("label_helpkeys");
    QVERIFY(keys->text().contains("Shift+arrow"));
    // The key list's geometry, in panel coordinates, must lie wholly inside the panel.
    QVERIFY(QRect(QPoint(), h.get("panel_help")->size()).contains(keys->geometry()));
    // The height the label needs at its current width must fit within the height it has.
    QVERIFY(keys->heightForWidth(keys->width()) <= keys->height());
    // Laid out as written: nothing wraps or is cut for want of room.
    QVERIFY(!keys->wordWrap());
    QVERIFY(keys->sizeHint().width() <= keys->width() && keys->sizeHint().height() <= keys->height());
    for (QWidget *other : h.get("panel_help")->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (other != keys) {
            // For a label that does not wrap, its size hint placed at its position is the room its
            // text really needs; any other widget counts by its geometry.
            const QRect taken = other->inherits("QLabel") && !static_cast<QLabel *>(other)->wordWrap()
                                    ? QRect(other->pos(), other->sizeHint())
                                    : other->geometry();
            // The failure message names the widget that overlaps the key list.
            QVERIFY2(!taken.intersects(keys->geometry()), qPrintable(other->objectName()));
        }
}

void TestWatchers::boardLogoOpensTheSiteOnly()
{
    Harness h;
    QStringList opened;
    // The opener is replaced so no browser starts. It records each link and returns true, as if
    // the opening succeeded.
    h.about.webSite()->setOpener([&](const QString &link) {
        opened << link;
        return true;
    });
    h.w->show();
    QWidget *logo = h.get("image_logo");
    // The logo's place and size on the board are fixed.
    QCOMPARE(logo->geometry(), QRect(624, 369, 155, 20));
    QTest::mouseClick(logo, Qt::LeftButton);
    // One click opens exactly one link.
    QCOMPARE(opened, QStringList{"http://www.vorlan.example"});
    // The about window stays hidden: the logo opens the site and nothing else.
    QVERIFY(!h.about.isVisible());
}

QTEST_MAIN(TestWatchers)
#include "test_watchers.moc"
