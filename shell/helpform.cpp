/*
 * Gives the help window its object name and window title.
 */
#include "shell/helpform.h"

namespace shell {

Thelp::Thelp(QWidget *parent) : QWidget(parent)
{
    setObjectName("Thelp");
    setWindowTitle("Tesserin Dominoes - Help File");
}

}  // namespace shell
