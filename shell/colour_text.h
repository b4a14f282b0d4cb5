#pragma once
// Colours as the wire and the settings file carry them: 0x00BBGGRR values
// written as one of sixteen names or as "$" and eight hex digits.
#include <QColor>

#include <optional>
#include <string>
#include <string_view>

namespace shell {

namespace colourtext {

inline constexpr quint32 kRed = 0x0000FF;
inline constexpr quint32 kBlack = 0x000000;

// The name for the sixteen named colours, otherwise "$" + 8 upper-case hex digits.
std::string toText(quint32 colour);
// Accepts a name in any letter case, "$" + hex digits, or a decimal number;
// anything else is no colour.
std::optional<quint32> fromText(std::string_view text);

QColor toQColor(quint32 colour);
quint32 fromQColor(const QColor &colour);

}  // namespace colourtext

}  // namespace shell
