#include "tallylistform.h"

Ttallylist::Ttallylist(QWidget *parent) : QWidget(parent)
{
    setObjectName("Ttallylist");
    setWindowTitle("Tesserin Dominoes - Tally List");
}
