#include "downloadform.h"

Tdownload::Tdownload(QWidget *parent) : QWidget(parent)
{
    setObjectName("Tdownload");
    setWindowTitle("Download The Vorlan Lobby");
}
