/*
 * Sets only the object name and the title of an otherwise empty dialog.
 */
#include "gamestartform.h"

Tgamestart::Tgamestart(QWidget *parent) : QDialog(parent)
{
    setObjectName("Tgamestart");
    setWindowTitle("Tesserin Dominoes - Game Start");
}
