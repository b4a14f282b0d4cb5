/*
 * Builds the File, Options, View and Help menus on the given bar. Each action and submenu gets an
 * objectName so it can be found by name, and each group of choices holds checkable actions whose
 * data is the value they stand for. The constructor checks the defaults for turn sound, bot speed
 * and bot level; text size starts with nothing checked.
 */
#include "table/main_menu.h"

#include "shell/preferences.h"
#include "table/table_state.h"
#include "wire/game.h"

#include <QActionGroup>
#include <QMenuBar>

namespace table {

int MainMenu::chosen(const QActionGroup *group)
{
    const QAction *checked = group->checkedAction();
    // A choice whose value is 0 reads the same as no choice.
    return checked ? checked->data().toInt() : 0;
}

void MainMenu::choose(QActionGroup *group, int value)
{
    // Sets each item in turn, so every item that does not stand for value ends up unchecked.
    for (QAction *a : group->actions())
        a->setChecked(a->data().toInt() == value);
}

QAction *MainMenu::item(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

QMenu *MainMenu::submenu(QMenu *menu, const char *name, const QString &text)
{
    QMenu *sub = menu->addMenu(text);
    // A submenu gets name + "Menu" and its menu action gets name itself, for example
    // "TurnSound1Menu" and "TurnSound1".
    sub->setObjectName(QString(name) + "Menu");
    sub->menuAction()->setObjectName(name);
    return sub;
}

QActionGroup *MainMenu::choices(QMenu *menu, std::initializer_list<Choice> items)
{
    // The group is parented to this object and is exclusive by default in Qt, so checking one item
    // unchecks the others.
    auto *group = new QActionGroup(this);
    for (const Choice &c : items) {
        QAction *a = item(menu, c.name, c.text);
        a->setData(c.value);
        a->setCheckable(true);
        group->addAction(a);
    }
    return group;
}

MainMenu::MainMenu(QMenuBar *bar) : QObject(bar)
{
    QMenu *file = bar->addMenu("&File");
    StartGame1 = item(file, "StartGame1", "&Start Game");
    // Starts disabled; only the host's controls turn it on.
    StartGame1->setEnabled(false);
    file->addSeparator();
    Exit1 = item(file, "Exit1", "E&xit");

    QMenu *options = bar->addMenu("&Options");
    PlaySounds1 = item(options, "PlaySounds1", "Play &Sounds");
    PlayerPhraseSounds1 = item(options, "PlayerPhraseSounds1", "Play &Chatter Sounds");
    // Both sound options start checked, so sounds are on until the settings say otherwise.
    for (QAction *a : {PlaySounds1, PlayerPhraseSounds1}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    // The choices shown checked are those in force until the settings load.
    turnSounds = choices(submenu(options, "TurnSound1", "&Turn Sound"),
                         {{"Classic1", "&Classic", shell::kTurnSoundClassic}, {"New1", "&New", shell::kTurnSoundNew}});
    choose(turnSounds, shell::kTurnSoundClassic);
    botSpeeds = choices(submenu(options, "BotSpeed1", "&Bot Speed"), {{"Slow1", "&Slow", shell::kBotSpeedSlowMs},
                                                                      {"Normal1", "&Normal", shell::kBotSpeedNormalMs},
                                                                      {"Fast1", "&Fast", shell::kBotSpeedFastMs}});
    choose(botSpeeds, shell::kBotSpeedNormalMs);
    // The caption is built from the computer's wire name, as in "<name> Plays".
    botLevels = choices(submenu(options, "ZizoPlays1", fromWire(wire::kComputerName) + " &Plays"),
                        {{"PlaysClassic1", "&Classic", int(wire::BotLevel::Classic)},
                         {"PlaysExpert1", "&Expert", int(wire::BotLevel::Expert)}});
    choose(botLevels, int(wire::BotLevel::Classic));
    options->addSeparator();
    TextColor1 = item(options, "TextColor1", "Te&xt Color");
    ActionColor1 = item(options, "ActionColor1", "&Action Color");
    // No size is checked here, so chosen(textSizes) gives 0 until one is chosen.
    textSizes = choices(submenu(options, "TextSize1", "Text Si&ze"),
                        {{"N8", "8", 8}, {"N10", "10", 10}, {"N12", "12", 12}, {"N14", "14", 14}});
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
