// Run by .ci/run on the shared library: loads the library named on the
// command line with dlopen, unloads it with dlclose, and fails unless
// /proc/self/maps named it in between and no longer names it after. (A GNU
// unique symbol exported by the library would keep it mapped.) Linux only.

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Whether a mapping of this process is of the file at `path`.
bool Mapped(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.size() > path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        static_cast<void>(std::fprintf(stderr, "usage: unload_check LIBRARY\n"));
        return 2;
    }
    // The maps name the file itself, not the links to it.
    const std::string path = std::filesystem::canonical(argv[1]).string();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        static_cast<void>(std::fprintf(stderr, "dlopen: %s\n", dlerror()));
        return 1;
    }
    if (!Mapped(path)) {
        static_cast<void>(
            std::fprintf(stderr, "%s is loaded but not in /proc/self/maps\n", path.c_str()));
        return 1;
    }
    if (dlclose(library) != 0) {
        static_cast<void>(std::fprintf(stderr, "dlclose: %s\n", dlerror()));
        return 1;
    }
    if (Mapped(path)) {
        static_cast<void>(std::fprintf(stderr, "%s is still mapped after dlclose\n", path.c_str()));
        return 1;
    }
    return 0;
}
