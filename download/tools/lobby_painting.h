#pragma once
// The picture of the lobby download window: a warm domino hall, ivory bones
// on green felt under brass lamps, with a blank plaque where the window's
// "IS CLOSED" notice is laid over it. Painted at twice the size the
// window shows it.
#include <QImage>

namespace download::tools {

QImage paintLobbyHall();

}  // namespace download::tools
