#pragma once
#include "wire/bones.h"
#include "wire/game.h"

#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <string>
#include <string_view>

namespace table {

// The green of the table and of what lies on it.
inline constexpr QRgb kBoardColour = 0xFF004000;

// What the player window knows about its own place at the table. Every
// number is a slot number as the host gave it; 0 means none.
struct TableState {
    int myseat = 0;
    bool connected = false;  // the host asked for our login; gates every send
    bool isHost = false;
    int seatcount = wire::kSeats;
    int turnseat = 0;
    int spinnerbone = 0;

    // Before login both are 0, which is nobody's turn.
    bool myTurn() const { return myseat != 0 && turnseat == myseat; }
    bool seated() const { return myseat >= 1 && myseat <= seatcount; }
};

// The ways the table reaches the rest of the window.
struct TableHooks {
    std::function<void(const std::string &)> send;  // already gated by `connected`
    std::function<void(const QString &, quint32)> chatLine;
    std::function<void(const QString &)> sound;
    std::function<void(const QString &)> tally;  // a finished game for the win tally
};

// Pip values of a bone 1..28 of a double-six set: top is the smaller.
using wire::bones::getbotnum;
using wire::bones::gettopnum;

// Text from the wire (UTF-8) as the window shows it.
inline QString fromWire(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace table
