// The values of the reca interpreter: `Wert`, a 16-byte tagged record, and the variable `Var`
// that holds one. Numbers, truth values and bytes are held inline; texts, fractions, vectors,
// lists, cells and handles are held by one counted reference to an `Objekt`. Texts are shared
// copy on write, vectors and cells are shared by reference. Every object and every byte of
// user data is counted against the memory budget (ZEBO_MEM) as it is allocated; exceeding it
// throws `BudgetErschoepft`, which the interpreter's run turns into a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bruch.h"

namespace zebo {

// Value types; the numbers appear in messages.
enum TermTyp : uint32_t {
    NONE = 0,
    BELEMENT = 1,
    IZAHL = 2,
    RZAHL = 3,
    FZAHL = 4,
    BOOL = 5,
    BYTE = 6,
    TEXT = 7,
    IZAHLPTR = 8,
    TEXTPTR = 9,
    OPERATOR = 10,
    AUFRUF = 11,
    FUNKTION = 12,
    VARIABLE = 13,
    NLOBJ = 18,
    VEKOOBJ = 19,
    RDIROBJ = 20,
    BVECTOR = 21,
    IVECTOR = 22,
    RVECTOR = 23,
    FVECTOR = 24,
    SVECTOR = 25,
    TABELLE = 26,  // a keyed table (reca/tabelle.h)
    MUSTER = 27,
    TERMLIST = 29,
};

// Types of a variable's value.
enum VarTyp : uint32_t {
    VNONE = 0,
    VIZAHL = 1,
    VRZAHL = 2,
    VFZAHL = 3,
    VTEXT = 4,
    VBYTE = 5,
    VBOOL = 6,
    VIZAHLPTR = 7,
    VTEXTPTR = 8,
    VTERMLIST = 10,
    VNLOBJ = 11,
    VVEKOOBJ = 12,
    VRDIROBJ = 13,
    VBVECTOR = 14,
    VIVECTOR = 15,
    VRVECTOR = 16,
    VFVECTOR = 17,
    VSVECTOR = 18,
    VTABELLE = 19,
};

// The variable type that holds a value of type t (assignment, arguments, return values), or
// VNONE for a type that no variable takes.
inline uint32_t var_typ(uint32_t t) {
    // clang-format off
    static constexpr uint8_t kTabelle[32] = {
        VNONE, VNONE, VIZAHL, VRZAHL, VFZAHL, VBOOL, VBYTE, VTEXT, VIZAHLPTR, VTEXTPTR,
        VNONE, VNONE, VNONE, VNONE, VNONE, VNONE, VNONE, VNONE, VNLOBJ, VVEKOOBJ, VRDIROBJ,
        VBVECTOR, VIVECTOR, VRVECTOR, VFVECTOR, VSVECTOR, VTABELLE, VNONE, VNONE, VTERMLIST,
        VNONE, VNONE,
    };
    // clang-format on
    return t < 32 ? uint32_t{kTabelle[t]} : uint32_t{VNONE};
}

// ---------------------------------------------------------------------------------------------
// The memory budget of a program's data

// Thrown by the counting allocation when the budget would be exceeded; caught by the
// interpreter's run, never outside it.
struct BudgetErschoepft {};

class Konto {
public:
    // Books n bytes; throws BudgetErschoepft when they do not fit.
    static void belaste(size_t n) {
        if (n > grenze_ - belegt_) throw BudgetErschoepft{};
        belegt_ += n;
    }
    static void entlaste(size_t n) { belegt_ = n > belegt_ ? 0 : belegt_ - n; }
    static size_t belegt() { return belegt_; }
    static void setze_grenze(size_t n) { grenze_ = n; }
    static size_t grenze() { return grenze_; }

private:
    static inline size_t belegt_ = 0;
    static inline size_t grenze_ = SIZE_MAX;
};

// The allocator of every container of user data: books before it allocates.
template <class T>
struct Gezaehlt {
    using value_type = T;
    Gezaehlt() = default;
    template <class U>
    Gezaehlt(const Gezaehlt<U>&) {}
    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw BudgetErschoepft{};
        Konto::belaste(n * sizeof(T));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    // Books the release before it happens: freeing first makes g++ 12 take the size, computed
    // from the pointers before the call, for a use after the free (-Wuse-after-free).
    void deallocate(T* p, size_t n) {
        Konto::entlaste(n * sizeof(T));
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const Gezaehlt<U>&) const {
        return true;
    }
};

// The text of a value: bytes, counted against the budget.
using Text = std::basic_string<char, std::char_traits<char>, Gezaehlt<char>>;
template <class T>
using Vektor = std::vector<T, Gezaehlt<T>>;
using BVektor = Vektor<uint8_t>;
using IVektor = Vektor<int64_t>;
using RVektor = Vektor<Bruch>;
using FVektor = Vektor<double>;
using SVektor = Vektor<Text>;

// ---------------------------------------------------------------------------------------------
// Shared objects

// What a value refers to: counted references, freed with the last one. The object itself is
// counted against the budget too.
struct Objekt {
    uint32_t refs = 1;
    uint32_t art;  // the TermTyp it serves
    explicit Objekt(uint32_t a) : art(a) {}
    Objekt(const Objekt&) = delete;
    Objekt& operator=(const Objekt&) = delete;
    virtual ~Objekt() = default;

    static void* operator new(size_t n) {
        Konto::belaste(n);
        return ::operator new(n);
    }
    static void operator delete(void* p, size_t n) {
        ::operator delete(p);
        Konto::entlaste(n);
    }
};

// Frees an object whose last reference went. Texts go back to a small pool with their buffer.
void gib_frei(Objekt* o);

struct TextObj final : Objekt {
    TextObj() : Objekt(TEXT) {}
    Text s;
};
// A text object from the pool (empty, with the capacity it had) or new.
TextObj* neuer_text();

struct BruchObj final : Objekt {
    explicit BruchObj(const Bruch& wert) : Objekt(RZAHL), b(wert) {}
    Bruch b;
};

// The integer cell of IZAHLPTR.
struct ZahlZelle final : Objekt {
    ZahlZelle() : Objekt(IZAHLPTR) {}
    int64_t wert = 0;
};

template <class T, uint32_t A>
struct VektorObj final : Objekt {
    VektorObj() : Objekt(A) {}
    Vektor<T> v;
};
using BVektorObj = VektorObj<uint8_t, BVECTOR>;
using IVektorObj = VektorObj<int64_t, IVECTOR>;
using RVektorObj = VektorObj<Bruch, RVECTOR>;
using FVektorObj = VektorObj<double, FVECTOR>;
struct SVektorObj;  // below the value, which it holds

struct Term;
struct ListeObj;
struct TabelleObj;
struct TextZelle;

// Types whose value is an object reference.
constexpr uint64_t kObjektTypen = (uint64_t{1} << RZAHL) | (uint64_t{1} << TEXT) |
                                  (uint64_t{1} << IZAHLPTR) | (uint64_t{1} << TEXTPTR) |
                                  (uint64_t{1} << NLOBJ) | (uint64_t{1} << VEKOOBJ) |
                                  (uint64_t{1} << RDIROBJ) | (uint64_t{1} << BVECTOR) |
                                  (uint64_t{1} << IVECTOR) | (uint64_t{1} << RVECTOR) |
                                  (uint64_t{1} << FVECTOR) | (uint64_t{1} << SVECTOR) |
                                  (uint64_t{1} << TABELLE) | (uint64_t{1} << TERMLIST);
constexpr bool hat_objekt(uint32_t typ) { return typ < 64 && ((kObjektTypen >> typ) & 1); }

// ---------------------------------------------------------------------------------------------
// The value

struct Wert {
    uint32_t typ = NONE;
    int8_t bytewert = 0;  // BELEMENT
    uint8_t byte = 0;     // BYTE
    union {
        int64_t izahl = 0;  // IZAHL, BOOL; a handler's selector on entry
        double fzahl;       // FZAHL
        Objekt* obj;        // every type of kObjektTypen
    };

    Wert() = default;
    Wert(const Wert& w) : typ(w.typ), bytewert(w.bytewert), byte(w.byte), izahl(w.izahl) {
        if (hat_objekt(typ)) ++obj->refs;
    }
    Wert(Wert&& w) noexcept : typ(w.typ), bytewert(w.bytewert), byte(w.byte), izahl(w.izahl) {
        w.typ = NONE;
    }
    // The fields are taken before the old object goes: `w` may live inside it (an element
    // of a list that only this value held).
    Wert& operator=(const Wert& w) {
        if (this != &w) {
            Wert kopie(w);
            tausche(kopie);
        }
        return *this;
    }
    Wert& operator=(Wert&& w) noexcept {
        if (this != &w) {
            Wert neu(std::move(w));
            tausche(neu);
        }
        return *this;
    }
    ~Wert() { loese(); }

    // Back to NONE, releasing what it referred to.
    void leere() {
        loese();
        typ = NONE;
    }

    // Setters: each releases what the value held before.
    void setze_izahl(int64_t n) { setze_zahl(IZAHL, n); }
    void setze_bool(bool b) { setze_zahl(BOOL, b ? 1 : 0); }
    void setze_fzahl(double x) {
        loese();
        typ = FZAHL;
        fzahl = x;
    }
    void setze_byte(uint8_t b) {
        loese();
        typ = BYTE;
        byte = b;
    }
    void setze_belement(int8_t b) {
        loese();
        typ = BELEMENT;
        bytewert = b;
    }
    void setze_bruch(const Bruch& b);
    void setze_text(std::string_view s);
    // Takes a reference that the caller owned (refs already counted for this value).
    void setze_objekt(uint32_t t, Objekt* o) {
        loese();
        typ = t;
        obj = o;
    }

    // Readers; each is valid under its type only.
    const Text& txt() const { return static_cast<const TextObj*>(obj)->s; }
    std::string_view sicht() const { return {txt().data(), txt().size()}; }
    const Bruch& rzahl() const { return static_cast<const BruchObj*>(obj)->b; }
    // The cell of an IZAHLPTR, the cell of a TEXTPTR, the vectors and the list; null under
    // another type.
    int64_t* izahlptr() const {
        return typ == IZAHLPTR ? &static_cast<ZahlZelle*>(obj)->wert : nullptr;
    }
    TextZelle* textptr() const;
    BVektor* bvector() const { return typ == BVECTOR ? &static_cast<BVektorObj*>(obj)->v : nullptr; }
    IVektor* ivector() const { return typ == IVECTOR ? &static_cast<IVektorObj*>(obj)->v : nullptr; }
    RVektor* rvector() const { return typ == RVECTOR ? &static_cast<RVektorObj*>(obj)->v : nullptr; }
    FVektor* fvector() const { return typ == FVECTOR ? &static_cast<FVektorObj*>(obj)->v : nullptr; }
    // The texts of a text vector, made from the views of "v felder x" first (SVektorObj).
    SVektor* svector() const;
    SVektorObj* svektor_obj() const;
    TabelleObj* tabelle() const;          // tabelle.h
    ListeObj* liste() const;               // reca/baum.h
    std::vector<Term>* termlist() const;  // reca/baum.h
    // The handle objects of NLOBJ, VEKOOBJ and RDIROBJ.
    template <class T>
    T* handle() const {
        return hat_objekt(typ) ? static_cast<T*>(obj) : nullptr;
    }

    // Text that may be changed in place: a shared text is copied first.
    Text& text_schreibbar() {
        TextObj* t = static_cast<TextObj*>(obj);
        return t->refs > 1 ? eigene_kopie() : t->s;
    }

private:
    // Replaces the shared text by a copy of its own, which it gives.
    Text& eigene_kopie();
    // Swaps the contents; the old ones leave with the other value.
    void tausche(Wert& w) noexcept {
        std::swap(typ, w.typ);
        std::swap(bytewert, w.bytewert);
        std::swap(byte, w.byte);
        std::swap(izahl, w.izahl);
    }
    void setze_zahl(uint32_t t, int64_t n) {
        loese();
        typ = t;
        izahl = n;
    }
    void loese() {
        if (hat_objekt(typ) && --obj->refs == 0) gib_frei(obj);
    }
};
static_assert(sizeof(Wert) == 16, "a value is 16 bytes");

// The text cell of TEXTPTR: a reference through which the text is changed for every holder.
// Reading it shares the current text, which the next change through the cell copies first.
struct TextZelle final : Objekt {
    TextZelle() : Objekt(TEXTPTR) { inhalt.setze_text(""); }
    Wert inhalt;  // always TEXT
    const Text& lesen() const { return inhalt.txt(); }
    Text& schreiben() { return inhalt.text_schreibbar(); }
};

// The text vector. Its elements are texts of their own, or, after "v felder x", views into the
// bytes of the text `quelle`, which the vector holds: a text that is shared is never changed
// in place (a write copies it first), so the views stay valid as long as the vector holds it.
// Reading an element or the size takes the views as they are; everything else goes through
// Wert::svector(), which gives the elements texts of their own first.
struct SVektorObj final : Objekt {
    SVektorObj() : Objekt(SVECTOR) {}
    SVektor v;  // the elements, unless `quelle` is a TEXT
    Wert quelle;
    Vektor<std::string_view> stuecke;  // the elements while `quelle` is a TEXT

    bool sichten() const { return quelle.typ == TEXT; }
    size_t groesse() const { return sichten() ? stuecke.size() : v.size(); }
    std::string_view element(size_t k) const {
        return sichten() ? stuecke[k] : std::string_view(v[k].data(), v[k].size());
    }
    // The views become the texts of `v` (vektor.cpp).
    void verkoerpere();
};

inline SVektorObj* Wert::svektor_obj() const {
    return typ == SVECTOR ? static_cast<SVektorObj*>(obj) : nullptr;
}
inline SVektor* Wert::svector() const {
    SVektorObj* o = svektor_obj();
    if (!o) return nullptr;
    if (o->sichten()) o->verkoerpere();
    return &o->v;
}

inline TextZelle* Wert::textptr() const {
    return typ == TEXTPTR ? static_cast<TextZelle*>(obj) : nullptr;
}

// A new object of type O with one reference, as a value of type t.
template <class O>
O* neues_objekt(Wert* w, uint32_t t) {
    O* o = new O();
    w->setze_objekt(t, o);
    return o;
}

// A variable: its value, whose type is the variable's (VIZAHL for an IZAHL, VBOOL for a BOOL and
// so on by the mapping of assignment). Globals carry their name; the slots of a function frame
// do not (the names are the function's).
struct Var {
    Wert wert;
    std::string name;

    // The variable's type is its value's: VIZAHL for an IZAHL, VBOOL for a BOOL and so on by
    // the mapping of assignment; VNONE for no value (or one that no variable holds).
    uint32_t typ() const { return var_typ(wert.typ); }
    bool ist_vektor() const { return wert.typ >= BVECTOR && wert.typ <= SVECTOR; }
    // Back to VNONE.
    void leere() { wert.leere(); }
    // The text of a VTEXT variable, copied first when it is shared.
    Text& text_schreibbar() { return wert.text_schreibbar(); }
    const Text& text() const { return wert.txt(); }
    int64_t* izahlptr() const { return wert.izahlptr(); }
    TextZelle* textptr() const { return wert.textptr(); }
    BVektor* bvector() const { return wert.bvector(); }
    IVektor* ivector() const { return wert.ivector(); }
    RVektor* rvector() const { return wert.rvector(); }
    FVektor* fvector() const { return wert.fvector(); }
    SVektor* svector() const { return wert.svector(); }
    std::vector<Term>* termlist() const { return wert.termlist(); }
};

}  // namespace zebo
