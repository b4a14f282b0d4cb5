/*
 * Opens a shared library with every symbol bound at once and none made global; on failure,
 * dlerror's message becomes the error text.
 */
#include "download/c_library.h"

namespace download::clibrary {

void *open(const char *soname, QString &error)
{
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        error = QString::fromLocal8Bit(dlerror());
    return library;
}

}  // namespace download::clibrary
