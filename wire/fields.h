#pragma once
#include <string>
#include <string_view>

namespace wire {

// Peels "+"-separated fields from the front of a message's argument text.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // Text before the next "+", removed with it; empty (nothing removed)
    // when no "+" is left.
    std::string field();
    // field() converted to a number; throws err::ConversionError.
    int number();
    // The remaining text whole (a last field without "+"); leaves nothing.
    std::string rest();
    // Appends "+@" so a trailing list of groups can be read to its end.
    void beginGroups() { text_ += "+@"; }
    // True once only the "@" of beginGroups() remains.
    bool groupsEnd() const { return text_ == "@"; }
    const std::string &remaining() const { return text_; }

private:
    std::string text_;
};

// Decimal text to int, optional sign, 32-bit range; throws err::ConversionError.
int toNumber(std::string_view text);

}  // namespace wire
