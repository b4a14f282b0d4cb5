/*
 * Converts 0x00BBGGRR colour values to and from text and to and from QColor. As text, a colour is
 * one of sixteen names matched without regard to ASCII case, "$" with hex digits, or a signed
 * decimal number. A single names table serves both directions, and because its sixteen values are
 * all distinct, toText finds at most one name for a value. QColor conversion takes red from the
 * low byte, so clRed's 0x0000FF becomes QColor(255, 0, 0).
 */
#include "shell/colour_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace shell {

namespace colourtext {
namespace {

// Values are in 0x00BBGGRR order, which is why clBlue is 0xFF0000 and clRed is 0x0000FF.
constexpr std::array<std::pair<std::string_view, quint32>, 16> kNames{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
}};

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII A to Z are folded; every other byte must match exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Parses all of text as a number in the given base; nothing else may follow.
template <typename T>
std::optional<T> parseWhole(std::string_view text, int base)
{
    T value{};
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    // An empty text, a value out of range for T, or any trailing character gives nullopt;
    // from_chars takes no "0x" prefix in base 16.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::string toText(quint32 colour)
{
    for (const auto &[name, value] : kNames)
        if (value == colour)
            return std::string(name);
    char buf[16];
    // Any unnamed value prints as "$" and eight digits, for example 0x123456 becomes "$00123456".
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(colour));
    return buf;
}

std::optional<quint32> fromText(std::string_view text)
{
    for (const auto &[name, value] : kNames)
        if (sameIgnoringCase(text, name))
            return value;
    if (!text.empty() && text.front() == '$') {
        // from_chars would accept a sign after the "$"; only digits count.
        const auto digits = text.substr(1);
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            return std::nullopt;
        return parseWhole<std::uint32_t>(digits, 16);
    }
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    // from_chars rejects a leading "+", which is why it is stripped above; a negative value wraps,
    // so "-1" gives 0xFFFFFFFF.
    if (auto value = parseWhole<std::int32_t>(digits, 10))
        return quint32(*value);
    return std::nullopt;
}

QColor toQColor(quint32 colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

quint32 fromQColor(const QColor &colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

}  // namespace colourtext

}  // namespace shell
