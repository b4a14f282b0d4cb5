#include "wire/framer.h"

#include "wire/wire.h"

namespace wire {

bool Framer::feed(std::string_view bytes, std::vector<std::string> &out)
{
    pending_.append(bytes);
    std::size_t start = 0;
    for (auto end = pending_.find(wire::kEnd); end != std::string::npos;
         end = pending_.find(wire::kEnd, start)) {
        out.emplace_back(pending_, start, end - start);
        start = end + 1;
    }
    pending_.erase(0, start);
    if (pending_.size() > maxPending_) {
        pending_.clear();
        return false;
    }
    return true;
}

}  // namespace wire
