/*
 * Builds a small fixed-size window with a wrapped line of text and a Close button. The button
 * hides the window rather than closing or deleting it, so it can be shown again.
 */
#include "download/downloadform.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace download {

Tdownload::Tdownload(QWidget *parent) : QWidget(parent)
{
    setObjectName("Tdownload");
    setWindowTitle("Download The Vorlan Lobby");
    setFixedSize(360, 150);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel("Multi-player games are arranged through the lobby program.", this);
    text->setWordWrap(true);
    auto *close = new QPushButton("Close", this);
    close->setObjectName("button_close");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace download
