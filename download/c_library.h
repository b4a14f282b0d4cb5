#pragma once
// A C library opened when first needed instead of when the program starts:
// the download is the only user of libcurl and libjpeg, and most runs never
// download, so neither is loaded, relocated or initialised at start.
#include <QString>

#include <dlfcn.h>

namespace download::clibrary {

// Opens the library by the name it is installed under ("libcurl.so.4");
// null when it cannot be, with the reason in error. It stays open.
void *open(const char *soname, QString &error);

// Looks up one function of an opened library; a missing one clears ok and
// says so in error.
template <class Function>
void find(void *library, const char *name, Function *&function, bool &ok, QString &error)
{
    function = reinterpret_cast<Function *>(dlsym(library, name));
    if (!function && ok) {
        ok = false;
        error = QStringLiteral("The library has no function %1").arg(QLatin1String(name));
    }
}

}  // namespace download::clibrary
