#include "wire/fields.h"

#include "wire/errors.h"

#include <charconv>

namespace wire {

std::string FieldReader::field()
{
    const auto at = text_.find('+');
    if (at == std::string::npos)
        return {};
    std::string out = text_.substr(0, at);
    text_.erase(0, at + 1);
    return out;
}

int FieldReader::number() { return toNumber(field()); }

std::string FieldReader::rest()
{
    std::string out;
    out.swap(text_);
    return out;
}

int toNumber(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw err::ConversionError(std::string(text));
    return value;
}

}  // namespace wire
