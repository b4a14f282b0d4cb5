#pragma once
#include <QObject>

#include <initializer_list>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace table {

// The player window's main menu, its items named as they are specified.
// Where the items of a submenu are choices of one value (turn sound, bot
// speed, bot level, text size), each item carries the value it stands for
// as its data, and the choice in force is the group's checked item.
class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(QMenuBar *bar);

    // The value the group's checked item stands for; 0 while none is checked.
    static int chosen(const QActionGroup *group);
    // Checks the item that stands for value; with none, no item is checked.
    static void choose(QActionGroup *group, int value);

    // File
    QAction *StartGame1, *Exit1;
    // Options
    QAction *PlaySounds1, *PlayerPhraseSounds1;
    QActionGroup *turnSounds, *botSpeeds, *botLevels;
    QAction *TextColor1, *ActionColor1;
    QActionGroup *textSizes;
    QAction *ScrollChatOff2, *ClearMainChat2, *ResetScreenLocation1, *JustWatch1;
    // View
    QAction *ViewTally1, *SpyList1, *PrhaseList1;
    // Help
    QAction *Content1, *QuickInstructions1, *About1;

private:
    QAction *item(QMenu *menu, const char *name, const QString &text);
    QMenu *submenu(QMenu *menu, const char *name, const QString &text);
    // The items of a submenu of choices: objectName, caption and value each.
    struct Choice {
        const char *name;
        const char *text;
        int value;
    };
    QActionGroup *choices(QMenu *menu, std::initializer_list<Choice> items);
};

}  // namespace table
