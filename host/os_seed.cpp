#include "host/os_seed.h"

#include <cerrno>
#include <system_error>

#include <sys/random.h>

namespace host {

deal::Seed osSeed()
{
    deal::Seed seed{};
    std::size_t got = 0;
    // Requests this small are answered whole once the source is ready; a
    // signal may still cut one short.
    while (got < seed.size()) {
        const ssize_t n = getrandom(seed.data() + got, seed.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += std::size_t(n);
    }
    return seed;
}

}  // namespace host
