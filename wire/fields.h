#pragma once
// The two directions of one message layout: a FieldWriter builds a
// message's argument text and a FieldParser reads it back, both driven by
// the same description of the message (see messages.h), so a layout is
// written down once. The parser is strict: a missing, extra or non-numeric
// field, or a number out of its range, raises err::Malformed.
#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wire {

// The values a numeric field may take.
struct Range {
    int lo = 0, hi = INT_MAX;
    constexpr bool holds(int v) const { return v >= lo && v <= hi; }
};

// Decimal digits only, within the range; throws err::Malformed.
int toNumber(std::string_view text, Range range = {});

class FieldWriter {
public:
    // A field followed by "+".
    void num(int v, Range)
    {
        number(v);
        out_ += '+';
    }
    void text(std::string_view s)
    {
        out_ += s;
        out_ += '+';
    }
    // A text field made of a fixed prefix and a number ("wave3").
    void named(std::string_view prefix, int v, Range)
    {
        out_ += prefix;
        num(v, {});
    }
    // A last field with no "+" behind it.
    void lastNum(int v, Range) { number(v); }
    void rest(std::string_view s) { out_ += s; }
    // A trailing list of groups, each value preceded by "+".
    template <class T, class Each>
    void list(const std::vector<T> &items, Each each)
    {
        for (const T &item : items)
            each(*this, item);
    }
    void item(int v, Range)
    {
        out_ += '+';
        number(v);
    }
    void end() {}

    std::string take() { return std::move(out_); }

private:
    void number(int v) { out_ += std::to_string(v); }
    std::string out_;
};

class FieldParser {
public:
    explicit FieldParser(std::string_view args) : text_(args) {}

    void num(int &v, Range range) { v = toNumber(field(), range); }
    void text(std::string &s) { s = field(); }
    void named(std::string_view prefix, int &v, Range range);
    void lastNum(int &v, Range range);
    void rest(std::string &s);
    template <class T, class Each>
    void list(std::vector<T> &items, Each each)
    {
        while (!text_.empty()) {
            T item{};
            each(*this, item);
            items.push_back(std::move(item));
        }
    }
    void item(int &v, Range range);
    // Nothing may follow the last field.
    void end();

private:
    // The text before the next "+", which must be there; both are consumed.
    std::string_view field();
    std::string_view text_;
};

}  // namespace wire
