/*
 * Names an otherwise empty widget and sets its window title.
 */
#include "phrasesform.h"

Tphrases::Tphrases(QWidget *parent) : QWidget(parent)
{
    setObjectName("Tphrases");
    setWindowTitle("Tesserin Dominoes - Phrase Buttons ");
}
