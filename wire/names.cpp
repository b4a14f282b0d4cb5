/*
 * Reports the first fault a name has, checking for empty, then the byte length, then each byte in
 * turn.
 */
#include "wire/names.h"

#include "wire/limits.h"
#include "wire/wire.h"

namespace wire {

NameFault nameFault(std::string_view name)
{
    if (name.empty())
        return NameFault::Empty;
    if (name.size() > limits::kNameBytes)
        return NameFault::TooLong;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 and above pass, so UTF-8 characters beyond ASCII are kept.
        if (c == kEnd || byte < 0x20 || byte == 0x7F)
            return NameFault::Control;
        if (c == kSep)
            return NameFault::Separator;
    }
    return NameFault::None;
}

}  // namespace wire
