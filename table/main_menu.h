#pragma once
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

namespace table {


// The player window's main menu. Items are named as the handlers that use
// them expect; small values (speeds, sizes, sound choice) ride on the items'
// data as their tag.
class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(QMenuBar *bar);

    static int tag(const QAction *item);
    static void setTag(QAction *item, int tag);

    // File
    QAction *StartGame1, *Exit1;
    // Options
    QAction *PlaySounds1, *PlayerPhraseSounds1;
    QAction *TurnSound1, *Classic1, *New1;
    QAction *BotSpeed1, *Slow1, *Normal1, *Fast1;
    QAction *ZizoPlays1, *PlaysClassic1, *PlaysExpert1;
    QAction *TextColor1, *ActionColor1;
    QAction *TextSize1, *N8, *N10, *N12, *N14;
    QAction *ScrollChatOff2, *ClearMainChat2, *ResetScreenLocation1, *JustWatch1;
    // View
    QAction *ViewTally1, *SpyList1, *PrhaseList1;
    // Help
    QAction *Content1, *QuickInstructions1, *About1;

private:
    QAction *item(QMenu *menu, const char *name, const QString &text, int tag = 0);
    QMenu *submenu(QMenu *menu, const char *name, const QString &text, QAction *&holder);
};

}  // namespace table
