// The help, about and spy list windows, and the link component.
#include "shell/about_window.h"
#include "shell/help_window.h"
#include "shell/hover_button.h"
#include "shell/link.h"
#include "shell/spy_list_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>

// Each private slot runs as one Qt Test case; a slot ending in _data fills the table that QFETCH
// reads in the slot of the same name without the suffix, which then runs once per row.
class TestHelpAbout : public QObject {
    Q_OBJECT
private slots:
    void helpStartsOnOverview();
    void helpPageButtons_data();
    void helpPageButtons();
    void historyPage();
    void reopeningKeepsThePage();
    void helpButtonsTurnGreenUnderThePointer();
    void helpAboutAndDone();
    void aboutTextsClearOfDone();
    void aboutReadsVersionAndOpensTheSite();
    void turlPrefixes_data();
    void turlPrefixes();
    void turlEmptyOrRefused();
    void spyListWindow();
    void spyListAddAndRemove();
};

// A fresh help window must open on the first page with its caption label in step, and every page
// from 1 to kPages must be a read-only browser that holds some text and that the tab key never
// stops on.
void TestHelpAbout::helpStartsOnOverview()
{
    shell::HelpWindow help;
    QCOMPARE(help.windowTitle(), QString("Tesserin Dominoes - Help File"));
    QCOMPARE(help.size(), QSize(521, 422));
    QCOMPARE(help.currentPage()->objectName(), QString("memo1"));
    QCOMPARE(help.caption(), QString("Overview"));
    QCOMPARE(help.findChild<QLabel *>("label_caption")->text(), QString("Overview"));
    for (int n = 1; n <= shell::HelpWindow::kPages; ++n) {
        QTextBrowser *memo = help.page(n);
        QVERIFY(memo);
        QVERIFY(memo->isReadOnly());
        QVERIFY(!memo->toPlainText().trimmed().isEmpty());
        // Masking with Qt::TabFocus lets both NoFocus and ClickFocus pass; only a policy that
        // takes focus by tab makes the result non-zero.
        QCOMPARE(memo->focusPolicy() & Qt::TabFocus, 0);
    }
}

// The buttons run SelButton1 to SelButton7, but the pages do not follow them: Options shows memo7,
// while Documentation and License show memo5 and memo6, so the rows pin down that mapping button
// by button.
void TestHelpAbout::helpPageButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("mentions");  // a word the page must hold
    QTest::newRow("Overview") << "SelButton1"
                              << "Overview"
                              << "memo1"
                              << "Zizo";
    QTest::newRow("Connecting") << "SelButton2"
                                << "Connecting"
                                << "memo2"
                                << "7772";
    QTest::newRow("Game Play") << "SelButton3"
                               << "Game Play"
                               << "memo3"
                               << "spinner";
    QTest::newRow("Scoring") << "SelButton4"
                             << "Scoring"
                             << "memo4"
                             << "pip";
    QTest::newRow("Options") << "SelButton5"
                             << "Options"
                             << "memo7"
                             << "Bot Speed";
    QTest::newRow("Documentation") << "SelButton6"
                                   << "Documentation"
                                   << "memo5"
                                   << "1.0.0.0";
    QTest::newRow("License") << "SelButton7"
                             << "License"
                             << "memo6"
                             << "Vorlan Software";
}

void TestHelpAbout::helpPageButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, page);
    QFETCH(QString, mentions);
    shell::HelpWindow help;
    help.show();
    // Start from another page, so the click has to change something.
    QTest::mouseClick(help.findChild<QAbstractButton *>(button == "SelButton7" ? "SelButton2" : "SelButton7"),
                      Qt::LeftButton);
    // The button's own text must be the caption it puts in the label, so the rows check the button
    // text and the caption against one value.
    auto *b = help.findChild<QAbstractButton *>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(help.currentPage()->objectName(), page);
    // Visibility is checked as well as currentPage, so a page that is chosen but left hidden
    // behind another one fails.
    QVERIFY(help.currentPage()->isVisible());
    QCOMPARE(help.caption(), caption);
    // The word is only searched for, so the page passes wherever in its text the word appears.
    QVERIFY(help.currentPage()->toPlainText().contains(mentions));
}

// The Documentation page holds the history, and its entries run newest first below a heading line.
void TestHelpAbout::historyPage()
{
    shell::HelpWindow help;
    help.show();
    QTest::mouseClick(help.findChild<QAbstractButton *>("SelButton6"), Qt::LeftButton);
    QCOMPARE(help.caption(), QString("Documentation"));
    const QStringList lines = help.currentPage()->toPlainText().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QString("History"));
    // indexOf matches whole lines and gives -1 when a line is absent, so newer > 0 proves the
    // newer line exists below the heading, and older > newer proves that the older line exists and
    // comes after it.
    const int newer = lines.indexOf("Version 1.0.1.1"), older = lines.indexOf("Version 1.0.0.0");
    QVERIFY(newer > 0);
    QVERIFY(older > newer);
}

// Done only hides the window, so showing it again must keep the page chosen before instead of
// going back to the overview.
void TestHelpAbout::reopeningKeepsThePage()
{
    shell::HelpWindow help;
    help.show();
    QTest::mouseClick(help.findChild<QAbstractButton *>("SelButton4"), Qt::LeftButton);
    QTest::mouseClick(help.findChild<QAbstractButton *>("button_done"), Qt::LeftButton);
    QVERIFY(help.isHidden());
    help.show();
    QCOMPARE(help.currentPage()->objectName(), QString("memo4"));
    QCOMPARE(help.caption(), QString("Scoring"));
}

// Hover is simulated by sending enter and leave events straight to the button rather than moving
// the pointer, so the result does not depend on where the real pointer is.
void TestHelpAbout::helpButtonsTurnGreenUnderThePointer()
{
    shell::HelpWindow help;
    help.show();
    auto *b = help.findChild<QAbstractButton *>("SelButton3");
    const QColor before = b->palette().color(QPalette::ButtonText);
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), b->mapToGlobal(QPointF(3, 3)));
    QCoreApplication::sendEvent(b, &enter);
    QCOMPARE(b->palette().color(QPalette::ButtonText), QColor(0, 108, 0));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b, &leave);
    // The colour must come back to exactly what it was before the enter event, not to some fixed
    // default.
    QCOMPARE(b->palette().color(QPalette::ButtonText), before);
}

// The About button calls the function given to setAboutShower once per click, and it neither hides
// the help window nor switches its page.
void TestHelpAbout::helpAboutAndDone()
{
    shell::HelpWindow help;
    int abouts = 0;
    help.setAboutShower([&] { ++abouts; });
    help.show();
    QTest::mouseClick(help.findChild<QAbstractButton *>("button_about"), Qt::LeftButton);
    QCOMPARE(abouts, 1);
    QVERIFY(help.isVisible());
    QCOMPARE(help.currentPage()->objectName(), QString("memo1"));  // "About" names no page
    QTest::mouseClick(help.findChild<QAbstractButton *>("button_done"), Qt::LeftButton);
    QVERIFY(help.isHidden());
}

void TestHelpAbout::aboutReadsVersionAndOpensTheSite()
{
    shell::AboutWindow about;
    QCOMPARE(about.windowTitle(), QString("Tesserin Dominoes - About"));
    QCOMPARE(about.size(), QSize(304, 174));
    QCOMPARE(about.findChild<QLabel *>("version")->text(), QString("1.0.1"));
    QCOMPARE(about.versionText(), QString("1.0.1"));
    QCOMPARE(about.webSite()->address(), QString("www.vorlan.example"));
    QCOMPARE(about.webSite()->kind(), shell::Link::Http);
    QStringList opened;
    // The opener returns true to report that the link was opened.
    about.webSite()->setOpener([&](const QString &link) {
        opened << link;
        return true;
    });
    about.show();
    QCOMPARE(about.findChild<QLabel *>("label_url")->text(), QString("www.vorlan.example"));
    QTest::mouseClick(about.findChild<QLabel *>("label_url"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QWidget *>("image_aboutlogo"), Qt::LeftButton);
    // Two entries in click order, one from the address label and one from the logo image, so both
    // of them open the same link.
    QCOMPARE(opened, (QStringList{"http://www.vorlan.example", "http://www.vorlan.example"}));
    QTest::mouseClick(about.findChild<QAbstractButton *>("Button1"), Qt::LeftButton);
    QVERIFY(about.isHidden());
}

// Every text of the about window is drawn clear of the Done button.
void TestHelpAbout::aboutTextsClearOfDone()
{
    shell::AboutWindow about;
    about.show();
    // Geometry and font metrics are only final once the window is on screen, so the test fails if
    // the window is not exposed in time.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QRect done = about.findChild<QAbstractButton *>("Button1")->geometry();
    int texts = 0;
    for (const QLabel *label : about.findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // size(0, text) measures the unwrapped text in the label's own font; alignedRect then
        // places that box inside the contents rect as the label's alignment would, shifted by the
        // label's position into its parent's coordinates, where the Done button's geometry is
        // compared.
        const QSize size = label->fontMetrics().size(0, label->text());
        const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size,
                                                label->contentsRect().translated(label->pos()));
        QVERIFY2(!drawn.intersects(done), qPrintable(label->text()));
        // A text larger than its label would be clipped, so the box that is drawn must also fit
        // inside the label.
        QVERIFY2(label->geometry().contains(drawn), qPrintable(label->text() + " is cut"));
        ++texts;
    }
    QCOMPARE(texts, 7);  // the address, three credits, "Version", the version and its build
}

// Each kind prepends its own scheme to the address: File, Ftp, Gopher, Http and Https add "://",
// Mailto, News, Telnet and Wais add a bare colon, and None adds nothing, so a.b/c opens as a.b/c.
void TestHelpAbout::turlPrefixes_data()
{
    QTest::addColumn<shell::Link::Kind>("type");
    QTest::addColumn<QString>("link");
    using U = shell::Link;
    QTest::newRow("file") << U::File << "file://a.b/c";
    QTest::newRow("ftp") << U::Ftp << "ftp://a.b/c";
    QTest::newRow("gopher") << U::Gopher << "gopher://a.b/c";
    QTest::newRow("http") << U::Http << "http://a.b/c";
    QTest::newRow("https") << U::Https << "https://a.b/c";
    QTest::newRow("mailto") << U::Mailto << "mailto:a.b/c";
    QTest::newRow("news") << U::News << "news:a.b/c";
    QTest::newRow("telnet") << U::Telnet << "telnet:a.b/c";
    QTest::newRow("wais") << U::Wais << "wais:a.b/c";
    QTest::newRow("none") << U::None << "a.b/c";
}

// A default Link has kind Http and an empty address; here the kind is set after the address, so
// the opened link reflects the kind in force when open is called.
void TestHelpAbout::turlPrefixes()
{
    QFETCH(shell::Link::Kind, type);
    QFETCH(QString, link);
    shell::Link url;
    QCOMPARE(url.kind(), shell::Link::Http);
    QCOMPARE(url.address(), QString());
    url.setAddress("a.b/c");
    url.setKind(type);
    QStringList opened;
    url.setOpener([&](const QString &l) {
        opened << l;
        return true;
    });
    QVERIFY(url.open());
    QCOMPARE(opened, QStringList{link});
}

// An empty address makes open fail without asking the opener; once an address is set, it is passed
// to the opener once, and the opener's false comes back from open.
void TestHelpAbout::turlEmptyOrRefused()
{
    shell::Link url;
    int asked = 0;
    url.setOpener([&](const QString &) {
        ++asked;
        return false;
    });
    QVERIFY(!url.open());
    QCOMPARE(asked, 0);  // an empty address never reaches the desktop
    url.setAddress("www.vorlan.example");
    QVERIFY(!url.open());
    QCOMPARE(asked, 1);
}

// The window stays on top and holds a list at a fixed geometry, plus a menu whose remove action
// stays disabled until setRemovalEnabled(true) is called.
void TestHelpAbout::spyListWindow()
{
    shell::SpyListWindow spies;
    QCOMPARE(spies.windowTitle(), QString("Tesserin Dominoes - Spys"));
    QCOMPARE(spies.size(), QSize(162, 168));
    QVERIFY(spies.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(spies.list()->objectName(), QString("listbox_spys"));
    QCOMPARE(spies.list()->geometry(), QRect(5, 5, 154, 130));
    // The tag is a dynamic property, and a missing one would read as 0 from toInt, so -1 proves
    // that it was set.
    QCOMPARE(spies.list()->property("tag").toInt(), -1);
    QCOMPARE(spies.menu()->objectName(), QString("popup_kick"));
    QAction *kickhim = spies.findChild<QAction *>("popup_kickhim");
    QCOMPARE(kickhim->text(), QString("Remove From Game"));
    QVERIFY(!kickhim->isEnabled());  // until the hosting process enables it
    spies.setRemovalEnabled(true);
    QVERIFY(kickhim->isEnabled());
    spies.show();
    QTest::mouseClick(spies.findChild<QAbstractButton *>("button_done"), Qt::LeftButton);
    QVERIFY(spies.isHidden());
}

// Each entry reads as the number, a colon, a space and the name, in the order added, and equal
// names with different numbers stay as separate lines; removeSpy removes a line only when both the
// number and the full name match, and it returns false when nothing matches, a second removal of
// the same entry included.
void TestHelpAbout::spyListAddAndRemove()
{
    shell::SpyListWindow spies;
    spies.addSpy(3, "Cy");
    spies.addSpy(5, "Dee Dee");
    spies.addSpy(4, "Cy");
    QCOMPARE(spies.spies(), (QStringList{"3: Cy", "5: Dee Dee", "4: Cy"}));
    QVERIFY(!spies.removeSpy(5, "Dee"));  // the whole line must match
    QVERIFY(!spies.removeSpy(6, "Cy"));
    QVERIFY(spies.removeSpy(4, "Cy"));
    QCOMPARE(spies.spies(), (QStringList{"3: Cy", "5: Dee Dee"}));
    QVERIFY(spies.removeSpy(3, "Cy"));
    QVERIFY(!spies.removeSpy(3, "Cy"));
    QCOMPARE(spies.spies(), QStringList{"5: Dee Dee"});
}

QTEST_MAIN(TestHelpAbout)
#include "test_help_about.moc"
