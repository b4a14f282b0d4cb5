/*
 * Builds an empty Ttallylist widget that has only its object name and title.
 */
#include "tally/tallylistform.h"

namespace tally {

Ttallylist::Ttallylist(QWidget *parent) : QWidget(parent)
{
    setObjectName("Ttallylist");
    setWindowTitle("Tesserin Dominoes - Tally List");
}

}  // namespace tally
