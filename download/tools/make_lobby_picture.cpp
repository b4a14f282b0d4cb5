// Paints the lobby download window's picture and writes it as a JPEG:
//   make-lobby-picture OUTPUT.jpg
#include "download/tools/jpeg_encoder.h"
#include "download/tools/lobby_painting.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {
// High enough that the felt's gradients show no bands, small enough to embed.
constexpr int kQuality = 88;
}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make-lobby-picture OUTPUT.jpg\n", stderr);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray jpeg = download::tools::encodeJpeg(download::tools::paintLobbyHall(), kQuality);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(jpeg) != jpeg.size()) {
        std::fprintf(stderr, "make-lobby-picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
