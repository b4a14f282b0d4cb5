/*
 * Names an otherwise empty widget and gives it its window title.
 */
#include "shell/spylistform.h"

namespace shell {

Tspylist::Tspylist(QWidget *parent) : QWidget(parent)
{
    setObjectName("Tspylist");
    setWindowTitle("Tesserin Dominoes - Spys");
}

}  // namespace shell
