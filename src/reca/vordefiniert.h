// The thirty predefined global variables, one list in slot order: it makes the slot names
// (SLOT_ZEILE, SLOT_BREITE, ...), the table the interpreter fills its globals from, and the
// lexer's table of the names it maps to their slots before any other (kFeste).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reca/wert.h"

namespace zebo {

// How the lexer finds a predefined variable.
enum class Lesart : uint8_t {
    zeichen,    // by its characters: &0 ... &9, &, $, $$
    fest,       // a name mapped to its slot before functions and locals (none shadows it)
    berechnet,  // the same, and computed whenever it is read (TAG, UHR, CPUZEIT)
    global,     // an ordinary global, found by its name (a local may shadow it)
};

// M(slot, name, type, initial value, Lesart): the slot's name is SLOT_ and the first column;
// VTEXT starts as the empty text (the parameters get theirs when the run starts), VIZAHL as
// 0, VFZAHL as the value; a computed one holds nothing.
#define RECA_VORDEFINIERTE(M)                           \
    M(PAR_0, "&0", VTEXT, 0, zeichen)                   \
    M(PAR_1, "&1", VTEXT, 0, zeichen)                   \
    M(PAR_2, "&2", VTEXT, 0, zeichen)                   \
    M(PAR_3, "&3", VTEXT, 0, zeichen)                   \
    M(PAR_4, "&4", VTEXT, 0, zeichen)                   \
    M(PAR_5, "&5", VTEXT, 0, zeichen)                   \
    M(PAR_6, "&6", VTEXT, 0, zeichen)                   \
    M(PAR_7, "&7", VTEXT, 0, zeichen)                   \
    M(PAR_8, "&8", VTEXT, 0, zeichen)                   \
    M(PAR_9, "&9", VTEXT, 0, zeichen)                   \
    M(ZEILE, "&", VTEXT, 0, zeichen)                    \
    M(AUS, "$", VTEXT, 0, zeichen)                      \
    M(MELD, "$$", VTEXT, 0, zeichen)                    \
    M(TA, "TA", VTEXT, 0, fest)                         \
    M(ZNR, "ZNR", VIZAHL, 0, fest)                      \
    M(POS, "POS", VIZAHL, 0, fest)                      \
    M(TAG, "TAG", VNONE, 0, berechnet)                  \
    M(UHR, "UHR", VNONE, 0, berechnet)                  \
    M(CPUZEIT, "CPUZEIT", VNONE, 0, berechnet)          \
    M(RECSIZE, "RECSIZE", VIZAHL, 0, fest)              \
    M(BREITE, "BREITE", VFZAHL, 100, global)            \
    M(HOEHE, "HOEHE", VFZAHL, 100, global)              \
    M(RECHTS, "RECHTS", VFZAHL, 50, global)             \
    M(HOCH, "HOCH", VFZAHL, 50, global)                 \
    M(EINHEIT, "EINHEIT", VFZAHL, 1, global)            \
    M(PIXEL, "PIXEL", VFZAHL, 1 / 0.27, global)         \
    M(STRICH, "STRICH", VFZAHL, 0.3, global)            \
    M(LOGO_X, "LOGO_X", VFZAHL, 0, global)              \
    M(LOGO_Y, "LOGO_Y", VFZAHL, 0, global)              \
    M(LOGO_W, "LOGO_W", VFZAHL, 0, global)

// Fixed slots of the predefined global variables.
enum Slot : int64_t {
#define RECA_SLOT(slot, name, typ, wert, art) SLOT_##slot,
    RECA_VORDEFINIERTE(RECA_SLOT)
#undef RECA_SLOT
    kVordefinierte  // how many there are; the program's own globals follow
};

struct Vordef {
    std::string_view name;
    uint32_t typ;  // VarTyp
    double wert;
    Lesart art;
};
inline constexpr Vordef kVordefiniert[] = {
#define RECA_VORDEF(slot, name, typ, wert, art) {name, typ, wert, Lesart::art},
    RECA_VORDEFINIERTE(RECA_VORDEF)
#undef RECA_VORDEF
};

// A program's own globals start after these; the slot numbers are the language's.
static_assert(kVordefinierte == 30 && SLOT_PAR_9 == 9 && SLOT_ZEILE == 10 && SLOT_BREITE == 20);

// The evaluator tells the computed ones from the rest by one comparison, slot - SLOT_TAG <
// kBerechnete in unsigned arithmetic (Reca::schneller_slot): they must stand together.
inline constexpr uint64_t kBerechnete = 3;
constexpr bool berechnet_ab_tag() {
    for (int64_t i = 0; i < kVordefinierte; ++i) {
        const bool dort = i >= SLOT_TAG && i - SLOT_TAG < static_cast<int64_t>(kBerechnete);
        if ((kVordefiniert[i].art == Lesart::berechnet) != dort) return false;
    }
    return true;
}
static_assert(berechnet_ab_tag(), "the computed variables are the slots SLOT_TAG ... + 2");

// The names the lexer maps to their slots before functions and locals, in slot order.
struct FesterName {
    std::string_view name;
    int64_t slot;
};
constexpr size_t anzahl_feste() {
    size_t n = 0;
    for (const Vordef& d : kVordefiniert) n += d.art == Lesart::fest || d.art == Lesart::berechnet;
    return n;
}
inline constexpr std::array<FesterName, anzahl_feste()> kFeste = [] {
    std::array<FesterName, anzahl_feste()> a{};
    size_t k = 0;
    for (int64_t i = 0; i < kVordefinierte; ++i) {
        const Lesart art = kVordefiniert[i].art;
        if (art == Lesart::fest || art == Lesart::berechnet) a[k++] = {kVordefiniert[i].name, i};
    }
    return a;
}();

}  // namespace zebo
