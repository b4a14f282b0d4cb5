// Any text as a decompressed tally: refused as damaged, or read into a grid
// that writes back to the same text and reads back the same.
#include "tally/score_grid.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const tally::ScoreGrid grid = tally::ScoreGrid::fromText(text);
        const QString again = grid.toText();
        if (tally::ScoreGrid::fromText(again).toText() != again)
            std::abort();
    } catch (const tally::DamagedText &) {
    }
    return 0;
}
