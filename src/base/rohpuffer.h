// Byte buffers that are not zeroed when they are made or grown: a 1 MiB output or input block
// is written before it is read, and zeroing it first would touch every page for nothing (a
// noticeable part of the start of a short run).
#pragma once

#include <memory>
#include <new>
#include <vector>

namespace zebo {

template <class T>
struct OhneInit : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = OhneInit<U>;
    };
    OhneInit() = default;
    template <class U>
    OhneInit(const OhneInit<U>&) noexcept {}
    // Elements made without a value are left as the memory holds them.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

using Rohpuffer = std::vector<char, OhneInit<char>>;

}  // namespace zebo
