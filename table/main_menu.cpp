#include "table/main_menu.h"

#include "shell/preferences.h"
#include "wire/game.h"

#include <QActionGroup>
#include <QMenuBar>

namespace table {

int MainMenu::tag(const QAction *item) { return item->data().toInt(); }
void MainMenu::setTag(QAction *item, int tag) { item->setData(tag); }

QAction *MainMenu::item(QMenu *menu, const char *name, const QString &text, int tag)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    a->setData(tag);
    return a;
}

QMenu *MainMenu::submenu(QMenu *menu, const char *name, const QString &text, QAction *&holder)
{
    QMenu *sub = menu->addMenu(text);
    sub->setObjectName(QString(name) + "Menu");
    holder = sub->menuAction();
    holder->setObjectName(name);
    holder->setData(0);
    return sub;
}

namespace {
void radio(QObject *owner, std::initializer_list<QAction *> items)
{
    auto *group = new QActionGroup(owner);
    for (QAction *a : items) {
        a->setCheckable(true);
        group->addAction(a);
    }
}
}  // namespace

MainMenu::MainMenu(QMenuBar *bar) : QObject(bar)
{
    QMenu *file = bar->addMenu("&File");
    StartGame1 = item(file, "StartGame1", "&Start Game");
    StartGame1->setEnabled(false);
    file->addSeparator();
    Exit1 = item(file, "Exit1", "E&xit");

    QMenu *options = bar->addMenu("&Options");
    PlaySounds1 = item(options, "PlaySounds1", "Play &Sounds");
    PlayerPhraseSounds1 = item(options, "PlayerPhraseSounds1", "Play &Chatter Sounds");
    for (QAction *a : {PlaySounds1, PlayerPhraseSounds1}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    QMenu *turn = submenu(options, "TurnSound1", "&Turn Sound", TurnSound1);
    Classic1 = item(turn, "Classic1", "&Classic", 0);
    New1 = item(turn, "New1", "&New", 1);
    radio(this, {Classic1, New1});
    Classic1->setChecked(true);
    QMenu *speed = submenu(options, "BotSpeed1", "&Bot Speed", BotSpeed1);
    Slow1 = item(speed, "Slow1", "&Slow", shell::kBotSpeedSlowMs);
    Normal1 = item(speed, "Normal1", "&Normal", shell::kBotSpeedNormalMs);
    Fast1 = item(speed, "Fast1", "&Fast", shell::kBotSpeedFastMs);
    radio(this, {Slow1, Normal1, Fast1});
    Normal1->setChecked(true);
    // The speed shown checked is the speed in force until the settings load.
    setTag(BotSpeed1, shell::kBotSpeedNormalMs);
    QMenu *plays = submenu(options, "ZizoPlays1", "Zizo &Plays", ZizoPlays1);
    PlaysClassic1 = item(plays, "PlaysClassic1", "&Classic", int(wire::BotLevel::Classic));
    PlaysExpert1 = item(plays, "PlaysExpert1", "&Expert", int(wire::BotLevel::Expert));
    radio(this, {PlaysClassic1, PlaysExpert1});
    PlaysClassic1->setChecked(true);
    options->addSeparator();
    TextColor1 = item(options, "TextColor1", "Te&xt Color");
    ActionColor1 = item(options, "ActionColor1", "&Action Color");
    QMenu *size = submenu(options, "TextSize1", "Text Si&ze", TextSize1);
    N8 = item(size, "N8", "8", 8);
    N10 = item(size, "N10", "10", 10);
    N12 = item(size, "N12", "12", 12);
    N14 = item(size, "N14", "14", 14);
    radio(this, {N8, N10, N12, N14});
    ScrollChatOff2 = item(options, "ScrollChatOff2", "Scroll Chat &Off");
    ScrollChatOff2->setCheckable(true);
    ScrollChatOff2->setShortcut(QKeySequence("Ctrl+S"));
    ClearMainChat2 = item(options, "ClearMainChat2", "Clear &Main Chat");
    ResetScreenLocation1 = item(options, "ResetScreenLocation1", "&Reset Screen Location");
    options->addSeparator();
    JustWatch1 = item(options, "JustWatch1", "&Just Watch");
    JustWatch1->setCheckable(true);

    QMenu *view = bar->addMenu("&View");
    ViewTally1 = item(view, "ViewTally1", "View &Tally");
    SpyList1 = item(view, "SpyList1", "&Spy List");
    PrhaseList1 = item(view, "PrhaseList1", "&Phrase List");

    QMenu *help = bar->addMenu("&Help");
    Content1 = item(help, "Content1", "&Content");
    Content1->setShortcut(QKeySequence(Qt::Key_F1));
    QuickInstructions1 = item(help, "QuickInstructions1", "&Quick Instructions");
    QuickInstructions1->setShortcut(QKeySequence("Ctrl+I"));
    help->addSeparator();
    About1 = item(help, "About1", "&About");
}

}  // namespace table
