// LeakSanitizer's check at exit walks the thread-local storage of every library loaded so
// far and needs the code of every allocation site it reports. SDL unloads EGL, and with it
// Mesa's GL dispatch library and the software driver, each time a window's video subsystem
// quits: the dispatch library's stale storage slot then crashes the check, and the driver's
// allocations that it keeps for the life of a process come from no known library, which the
// suppressions cannot name. A sanitized test process holds both libraries to the end, and
// leaves calls for dynamic thread-local storage to the C library: the sanitizer's own record
// of those blocks keeps entries of libraries unloaded since, which crash the check too (the
// blocks themselves stay reachable, and scanned, through the thread's own storage).
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>

namespace {

struct KeepGlDriversLoaded {
  KeepGlDriversLoaded() {
    void* dispatch = dlopen("libglapi.so.0", RTLD_NOW | RTLD_NODELETE);
    link_map* map = nullptr;
    if (!dispatch || dlinfo(dispatch, RTLD_DI_LINKMAP, &map) != 0 || !map) return;
    std::string dir = map->l_name;
    const auto slash = dir.rfind('/');
    if (slash == std::string::npos) return;
    dir.erase(slash + 1);
    dlopen((dir + "dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
  }
} keep_gl_drivers_loaded;

}  // namespace

extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
