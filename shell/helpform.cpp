#include "helpform.h"

Thelp::Thelp(QWidget *parent) : QWidget(parent)
{
    setObjectName("Thelp");
    setWindowTitle("Tesserin Dominoes - Help File");
}
