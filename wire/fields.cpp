/*
 * Parses the numeric and text fields of a message's argument text, consuming it from the front and
 * raising err::Malformed at the first rule a field breaks.
 */
#include "wire/fields.h"

#include "wire/errors.h"

#include <charconv>

namespace wire {

int toNumber(std::string_view text, Range range)
{
    int value = 0;
    const char *first = text.data(), *last = text.data() + text.size();
    // from_chars alone would accept a leading "-", so this digits-only check rejects signs, spaces
    // and empty text first.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    const auto [end, ec] = std::from_chars(first, last, value);
    // A value too big for int fails through ec.
    if (!digits || ec != std::errc() || end != last)
        throw err::Malformed("'" + std::string(text) + "' is not a valid integer value");
    if (!range.holds(value))
        throw err::Malformed("'" + std::string(text) + "' is out of range");
    return value;
}

std::string_view FieldParser::field()
{
    const auto at = text_.find('+');
    if (at == std::string_view::npos)
        throw err::Malformed("A field is missing");
    const std::string_view out = text_.substr(0, at);
    text_.remove_prefix(at + 1);
    return out;
}

void FieldParser::named(std::string_view prefix, int &v, Range range)
{
    const std::string_view f = field();
    if (!f.starts_with(prefix))
        throw err::Malformed("'" + std::string(f) + "' is not a valid name");
    v = toNumber(f.substr(prefix.size()), range);
}

void FieldParser::lastNum(int &v, Range range)
{
    // Reads up to the next "+" or to the end but leaves that "+" in place, so a following item or
    // end sees it.
    const auto at = text_.find('+');
    const std::string_view f = text_.substr(0, at);
    v = toNumber(f, range);
    text_.remove_prefix(f.size());
}

void FieldParser::rest(std::string &s)
{
    s = std::string(text_);
    text_ = {};
}

void FieldParser::item(int &v, Range range)
{
    if (!text_.starts_with('+'))
        throw err::Malformed("A field is missing");
    text_.remove_prefix(1);
    lastNum(v, range);
}

void FieldParser::end()
{
    // For a one-field message, "2+3+" leaves "3+" here.
    if (!text_.empty())
        throw err::Malformed("Unexpected '" + std::string(text_) + "' at the end of a message");
}

}  // namespace wire
