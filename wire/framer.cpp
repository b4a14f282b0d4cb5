#include "wire/framer.h"

#include "wire/wire.h"

namespace wire {

bool Framer::feed(std::string_view bytes, std::vector<std::string> &out)
{
    for (;;) {
        const auto end = bytes.find(kEnd);
        const std::size_t piece = end == std::string_view::npos ? bytes.size() : end;
        // Checked before anything is copied, so an oversized read costs no memory.
        if (pending_.size() + piece > maxMessage_) {
            pending_ = std::string();
            return false;
        }
        pending_.append(bytes.substr(0, piece));
        if (end == std::string_view::npos)
            return true;
        out.push_back(std::move(pending_));
        pending_.clear();
        bytes.remove_prefix(end + 1);
    }
}

}  // namespace wire
