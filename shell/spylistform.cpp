#include "spylistform.h"

Tspylist::Tspylist(QWidget *parent) : QWidget(parent)
{
    setObjectName("Tspylist");
    setWindowTitle("Tesserin Dominoes - Spys");
}
