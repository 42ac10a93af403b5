// Shared libraries that only a few builtins need (TLS for the fetch, ALSA for the melodies) are
// opened when a run first needs them, so a run that never fetches or plays does not pay for
// loading and relocating them at start-up.
#pragma once

#include <dlfcn.h>

#include <string>

namespace zebo {

// The functions of a library, looked up by name: `Tabelle` lists them as members, and
// `lade(handle, &tabelle)` fills them with `hole`. The handle stays open until the process
// ends: the pointers are used for the rest of the run.
class Nachladen {
public:
    // Opens the library by its versioned name; false with the reason in grund().
    bool oeffne(const char* soname) {
        handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) merke_fehler();
        return handle_ != nullptr;
    }

    // Sets *f to the function `name`; false (and the reason in grund()) when it is missing.
    template <class F>
    bool hole(const char* name, F* f) {
        void* p = handle_ ? ::dlsym(handle_, name) : nullptr;
        if (!p) {
            merke_fehler();
            return false;
        }
        *f = reinterpret_cast<F>(p);
        return true;
    }

    const std::string& grund() const { return grund_; }

private:
    void merke_fehler() {
        const char* e = ::dlerror();
        if (grund_.empty()) grund_ = e ? e : "unbekannter Fehler";
    }

    void* handle_ = nullptr;
    std::string grund_;
};

}  // namespace zebo
