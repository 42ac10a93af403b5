// Conversions between representations: type names, number bases (bin, oct, hex, dec), number
// kinds (int, float, zaehler, nenner), byte encodings for files (int8, int16, int32, float32,
// swap16, swap32, little-endian), UTF-8 code points and roman numerals. Most work both ways:
// a text gives a number, a number a text.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "base/zeichenklasse.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// Gives the name of a value's type code; any code not listed gives "ELSE".
std::string_view typ_name(uint32_t typ) {
    switch (typ) {
        case NONE: return "NONE";
        case IZAHL: return "IZAHL";
        case FZAHL: return "FZAHL";
        case RZAHL: return "RZAHL";
        case BYTE: return "BYTE";
        case BOOL: return "BOOL";
        case TEXT: return "TEXT";
        case TERMLIST: return "TERMLIST";
        case BVECTOR: return "BVECTOR";
        case IVECTOR: return "IVECTOR";
        case FVECTOR: return "FVECTOR";
        case RVECTOR: return "RVECTOR";
        case SVECTOR: return "SVECTOR";
        case IZAHLPTR: return "IZAHLPTR";
        case TEXTPTR: return "TEXTPTR";
        default: return "ELSE";
    }
}

// Digits and letters of either case give 0 to 35; any other character gives 99, which fails every
// "< basis" test. 'f' gives 15, and 'g' gives 16, which base 16 refuses.
int ziffer_wert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// Reports a number that a conversion read beyond its range, as the arithmetic reports an
// overflow: " UEBERLAUF BEI INT 99999999999999999999". The number is shown up to 64 characters.
void ueberlauf_melden(Reca& reca, int nr, std::string_view name, std::string_view zahl) {
    std::string t = " UEBERLAUF BEI ";
    // A longer number is cut to 64 characters, and "..." marks the cut.
    t.append(name).append(1, ' ').append(zahl.substr(0, 64));
    if (zahl.size() > 64) t.append("...");
    melde(reca.meldungen, kRecaQuelle, nr, t.append(1, '\n'));
}

// A number in the given base as an input stream reads it: blanks, a sign, for base 16 an
// optional "0x", digits up to the first other character; no digits give 0. Beyond the 64-bit
// range it stops at the nearest limit, after the overflow message nr that names the builtin.
int64_t lies_basis(Reca& reca, std::string_view s, int basis, int nr, std::string_view name) {
    size_t i = 0;
    while (i < s.size() && ist_leerraum(s[i])) ++i;
    // anfang lies after the blanks, so the message shows the sign and the digits only.
    const size_t anfang = i;
    bool minus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
    // "0x" is skipped only when a hex digit follows: "0x1F" reads 31, but "0x" alone reads its '0'
    // and stops at 'x', giving 0.
    if (basis == 16 && i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        ziffer_wert(s[i + 2]) < 16)
        i += 2;
    int64_t v = 0;
    bool ueber = false;
    // Digits are still consumed after an overflow so that the message shows the whole number.
    for (; i < s.size() && ziffer_wert(s[i]) < basis; ++i) {
        const int z = ziffer_wert(s[i]);
        // Negative numbers add negative digits, so "-9223372036854775808" reaches LLONG_MIN
        // without an overflow.
        ueber = ueber || __builtin_mul_overflow(v, basis, &v) ||
                __builtin_add_overflow(v, minus ? -z : z, &v);
    }
    if (!ueber) return v;
    ueberlauf_melden(reca, nr, name, s.substr(anfang, i - anfang));
    return minus ? LLONG_MIN : LLONG_MAX;
}

// The digits of a 64-bit pattern in base 8 or 16, padded with "0" to the width.
std::string ziffern(uint64_t x, unsigned basis, int64_t breite) {
    // Base 8 needs 22 digits for 64 bits, so 72 bytes hold any result. A negative IZAHL shows its
    // two's-complement pattern: -1 in hex is "ffffffffffffffff".
    char b[72];
    char* p = b + sizeof b;
    // Digits are written from the buffer's end backwards; the do-while makes 0 give "0". 255 in
    // base 16 with width 4 gives "00ff".
    do {
        *--p = "0123456789abcdef"[x % basis];
        x /= basis;
    } while (x);
    std::string s(p, static_cast<size_t>(b + sizeof b - p));
    if (breite > 0 && static_cast<size_t>(breite) > s.size())
        s.insert(0, static_cast<size_t>(breite) - s.size(), '0');
    return s;
}

// The optional left operand of the base conversions: a width within 1 ... max, else none (0);
// -1 when its evaluation failed, which fails the conversion.
int64_t breite_von(Reca* r, Term* links, int64_t max) {
    Wert w;
    if (!links) return 0;
    if (r->wert(links, &w)) return -1;
    // A width that is no IZAHL or is out of range counts as none; only a failed evaluation fails
    // the caller.
    if (w.typ != IZAHL || w.izahl < 1 || w.izahl > max) return 0;
    return w.izahl;
}

// Writes the low n bytes of x, the least significant first (little-endian whatever the host), for
// n up to 8: 0x0102 with n 2 gives the bytes 0x02, 0x01.
void setze_bytes(Wert* e, uint64_t x, size_t n) {
    char b[8];
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<char>((x >> (8 * i)) & 0xFF);
    e->setze_text(std::string_view(b, n));
}

// The reverse of setze_bytes: the first byte is the least significant, so the bytes 0x02, 0x01
// read as 0x0102.
uint64_t lies_bytes(std::string_view s) {
    uint64_t x = 0;
    for (size_t i = s.size(); i-- > 0;) x = (x << 8) | static_cast<uint8_t>(s[i]);
    return x;
}

// The three tables run in parallel, index 0 to 6.
constexpr char kRoemBuchstabe[] = "IVXLCDM";
constexpr int kRoemWert[] = {1, 5, 10, 50, 100, 500, 1000};
// From kRoemSchwelle[i] on, a value takes a subtractive pair: 4 IV, 9 IX, 40 XL, 90 XC, 400 CD,
// 900 CM.
constexpr int kRoemSchwelle[] = {4, 9, 40, 90, 400, 900, 4000};

int roem_wert(char c) {
    // Lower-case letters count as upper case. The c test is needed because strchr finds the
    // terminating NUL when c is 0.
    const char* p = std::strchr(kRoemBuchstabe, c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return c && p ? kRoemWert[p - kRoemBuchstabe] : 0;
}

// A numeral read from right to left: a letter below the largest one met so far starts a run
// of such letters, whose own value is subtracted. The runs nest at most seven deep (each
// holds only smaller letters).
int64_t roem2int_up(std::string_view s) {
    // Leading blanks are skipped, and the numeral ends at the first character that is no roman
    // letter.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    size_t ende = i;
    while (ende < s.size() && roem_wert(s[ende])) ++ende;
    int64_t summe = 0;
    int max = 0;
    size_t k = ende;
    while (k > i) {
        const int v = roem_wert(s[k - 1]);
        // A letter at least as large as every letter to its right is added.
        if (v >= max) {
            summe += v;
            max = v;
            --k;
            continue;
        }
        size_t anf = k - 1;
        while (anf > i && roem_wert(s[anf - 1]) < max) --anf;
        summe -= roem2int_up(s.substr(anf, k - anf));
        k = anf;
    }
    return summe;
}

std::string int2roem(int64_t n) {
    std::string s;
    for (int i = 6; i >= 0 && n > 0; --i) {
        if (n < kRoemWert[i]) continue;
        if (n >= kRoemSchwelle[i]) {
            // The smaller letter of the pair is the power of ten at or below letter i: index 2 *
            // (i / 2).
            s += kRoemBuchstabe[2 * (i / 2)];
            s += kRoemBuchstabe[i + 1];
            n -= kRoemSchwelle[i];
        } else {
            while (n >= kRoemWert[i]) {
                s += kRoemBuchstabe[i];
                n -= kRoemWert[i];
            }
        }
    }
    return s;
}

}  // namespace

// A fixed list of type names, one per line; any operand is refused.
static int typeofall(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !reca.fehlt(rechts))
        return melde(reca.meldungen, kRecaQuelle, 4066, " operanden fehler bei typeofall \n");
    // Lists fewer names than typ_name knows.
    e->setze_text("NONE\nIZAHL\nFZAHL\nRZAHL\nBOOL\nTEXT\nIZAHLPTR\nTEXTPTR");
    return 0;
}

static int typeof_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca.meldungen, kRecaQuelle, 4074, " operanden fehler bei typeof \n");
    Wert w;
    if (reca.wert(rechts, &w)) return melde(reca.meldungen, kRecaQuelle, 4076, "\n");
    e->setze_text(typ_name(w.typ));
    return 0;
}

static int bin_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!rechts)
        return melde(reca.meldungen, kRecaQuelle, 4099, " Operation bin ohne Rechtsargument\n");
    Wert w;
    if (reca.wert(rechts, &w)) return melde(reca.meldungen, kRecaQuelle, 4100, "\n");
    if (w.typ == TEXT) {
        uint64_t x = 0;  // every character but "0" is a one bit; the bits wrap around
        // "101" gives 5 and "1a0" gives 6. In a text longer than 64 characters, only the last 64
        // bits remain.
        for (char c : w.sicht()) x = (x << 1) | (c != '0' ? 1 : 0);
        e->setze_izahl(static_cast<int64_t>(x));
    } else if (w.typ == IZAHL) {
        const uint64_t x = static_cast<uint64_t>(w.izahl);
        char b[64];
        // All 64 bits are written, the most significant first, so a negative number shows its
        // two's-complement pattern.
        for (int i = 0; i < 64; ++i) b[i] = (x >> (63 - i)) & 1 ? '1' : '0';
        const int64_t breite = breite_von(&reca, links, 64);
        if (breite < 0) return 1;
        // A width keeps only the low bits, so leading ones can be cut: 5 with width 2 gives "01".
        size_t anf = breite ? static_cast<size_t>(64 - breite) : 0;
        if (!breite) {
            while (anf < 63 && b[anf] == '0') ++anf;
        }
        e->setze_text(std::string_view(b + anf, 64 - anf));
    }
    // A value that is neither text nor IZAHL leaves e as it came.
    return 0;
}

namespace {

// oct and hex: a text read in the base, or a number's digits in it.
// nr: no right operand; nr + 1: its evaluation failed; nr + 2: the text's number overflows.
int basis_wandeln(Reca* r, Term* links, Term* rechts, Wert* e, unsigned basis, int nr,
                  std::string_view ohne) {
    // The message numbers are nr to nr + 2, one for each way this can fail.
    if (!rechts) return melde(r->meldungen, kRecaQuelle, nr, ohne);
    Wert w;
    if (r->wert(rechts, &w)) return melde(r->meldungen, kRecaQuelle, nr + 1, "\n");
    if (w.typ == TEXT)
        e->setze_izahl(lies_basis(*r, w.sicht(), static_cast<int>(basis), nr + 2,
                                  basis == 8 ? "OCT" : "HEX"));
    else if (w.typ == IZAHL) {
        // The width is limited to 32; the digits are padded with zeros to it but never cut.
        const int64_t breite = breite_von(r, links, 32);
        if (breite < 0) return 1;
        e->setze_text(ziffern(static_cast<uint64_t>(w.izahl), basis, breite));
    }
    return 0;
}

}  // namespace

static int oct_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return basis_wandeln(&reca, links, rechts, e, 8, 4141, " Operation oct ohne Rechtsargument\n");
}

static int hex_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return basis_wandeln(&reca, links, rechts, e, 16, 4163, " Operation hex ohne Rechtsargument\n");
}

static int dec_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!rechts)
        return melde(reca.meldungen, kRecaQuelle, 4202, " Operation dec ohne Rechtsargument\n");
    Wert w;
    if (reca.wert(rechts, &w)) return melde(reca.meldungen, kRecaQuelle, 4203, "\n");
    if (w.typ == BYTE) {
        // Only the digit characters give a value; any other byte leaves e as it came.
        if (w.byte >= '0' && w.byte <= '9') e->setze_izahl(w.byte - '0');
    } else if (w.typ == TEXT) {
        const std::string_view s = w.sicht();
        int basis = 0;
        // A "0b", "0o", "0d" or "0x" prefix selects the base; without one the text is read as a
        // signed decimal. "-0x10" starts with '-', so it is read as decimal and gives 0.
        if (s.size() >= 2 && s[0] == '0') {
            switch (s[1]) {
                case 'b': basis = 2; break;
                case 'o': basis = 8; break;
                case 'd': basis = 10; break;
                case 'x':
                case 'X': basis = 16; break;
                default: break;
            }
        }
        if (!basis) {
            e->setze_izahl(lies_basis(reca, s, 10, 4204, "DEC"));
            return 0;
        }
        uint64_t x = 0;  // no sign, and the digits wrap around
        // The digits after the prefix are read unsigned, and a wrong digit ends them: "0b101"
        // gives 5, and "0x" alone gives 0.
        for (size_t i = 2; i < s.size() && ziffer_wert(s[i]) < basis; ++i)
            x = x * static_cast<uint64_t>(basis) + static_cast<uint64_t>(ziffer_wert(s[i]));
        e->setze_izahl(static_cast<int64_t>(x));
    } else if (w.typ == IZAHL) {
        std::string s = std::to_string(w.izahl);
        // A width up to 16 pads with zeros in front of the text, sign included.
        const int64_t breite = breite_von(&reca, links, 16);
        if (breite < 0) return 1;
        if (breite > 0 && static_cast<size_t>(breite) > s.size())
            s.insert(0, static_cast<size_t>(breite) - s.size(), '0');
        e->setze_text(s);
    }
    return 0;
}

static int int_(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 4306, " 'int'-Operation ohne Rechtsargument\n");
    Wert w;
    if (reca.wert(rechts, &w))
        return melde(reca.meldungen, kRecaQuelle, 4309, " int8 Rechtsargument Fehler\n");
    switch (w.typ) {
        case IZAHL: e->setze_izahl(w.izahl); return 0;
        case RZAHL: {
            const Bruch& b = w.rzahl();
            // x/0 has no quotient: its double, an infinity, stops at the limit.
            e->setze_izahl(b.nenner == 0 ? izahl_aus_double(bruch_als_double(b))
                           : b.nenner == -1 && b.zaehler == LLONG_MIN ? LLONG_MAX
                                                                      : b.zaehler / b.nenner);
            return 0;
        }
        case FZAHL:
            // Beyond the range the nearest limit, after the report (NaN gives 0). -2^63 fits.
            if (std::fabs(w.fzahl) >= 0x1p63 && w.fzahl != -0x1p63) {
                std::string zahl;
                haenge_double_an(&zahl, w.fzahl);
                ueberlauf_melden(reca, 4322, "INT", zahl);
            }
            e->setze_izahl(izahl_aus_double(w.fzahl));
            return 0;
        case BYTE: e->setze_izahl(w.byte); return 0;
        case TEXT: {
            // A text without a number at its start keeps what the result came with.
            const int64_t vorher = sel;
            const std::string_view s = w.sicht();
            size_t i = 0;
            while (i < s.size() && ist_leerraum(s[i])) ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            // A digit must follow the blanks and the sign: " -12abc" gives -12, while "abc" and
            // "-" give sel.
            e->setze_izahl(i < s.size() && ist_ziffer(s[i]) ? lies_basis(reca, s, 10, 4322, "INT")
                                                            : vorher);
            return 0;
        }
        default: break;
    }
    return melde(reca.meldungen, kRecaQuelle, 4321,
                 " int benoetigt einen rechtsoperanden typ izahl oder fzahl\n");
}

static int float_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, links ? 4328 : 4329,
                     " Operation float ohne Rechtsargument\n");
    Wert w;
    if (reca.wert(rechts, &w)) return melde(reca.meldungen, kRecaQuelle, 4326, "\n");
    double x;
    if (als_double(w, &x)) {
        e->setze_fzahl(x);
    } else if (w.typ == TEXT) {
        // No number: 0. Beyond the range of a double: the nearest finite one, after the
        // overflow message (an infinity written as such is read as one).
        const char* anfang = w.txt().c_str();
        char* ende;
        errno = 0;
        // strtod reads from the text's C string, so it stops at a NUL byte.
        x = std::strtod(anfang, &ende);
        // Only an overflow to infinity is reported. An underflow also sets ERANGE, but it keeps
        // the tiny value strtod gives. "1e999" gives DBL_MAX after the message, while "inf" sets
        // no errno and stays infinite.
        if (errno == ERANGE && std::isinf(x)) {
            while (ist_leerraum(*anfang)) ++anfang;
            ueberlauf_melden(reca, 4335, "FLOAT",
                             std::string_view(anfang, static_cast<size_t>(ende - anfang)));
            x = std::copysign(DBL_MAX, x);
        }
        e->setze_fzahl(x);
    } else {
        return melde(reca.meldungen, kRecaQuelle, 4334,
                     " int benoetigt einen rechtsoperanden typ izahl oder fzahl\n");
    }
    return 0;
}

static int float32(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, links ? 4341 : 4343,
                     " Operation float ohne Rechtsargument\n");
    Wert w;
    if (reca.wert(rechts, &w)) return melde(reca.meldungen, kRecaQuelle, 4339, "\n");
    // Only an FZAHL is packed; an IZAHL is refused.
    if (w.typ == FZAHL) {
        // Beyond the range of a float the value is an infinity (a plain cast would not say).
        const double x = w.fzahl;
        const float f = std::isfinite(x) && std::fabs(x) > FLT_MAX
                            ? (x < 0 ? -HUGE_VALF : HUGE_VALF)
                            : static_cast<float>(x);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // The float's bits go out least significant byte first.
        setze_bytes(e, bits, 4);
    } else if (w.typ == TEXT && w.txt().size() == 4) {
        const uint32_t bits = static_cast<uint32_t>(lies_bytes(w.sicht()));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        e->setze_fzahl(f);
    } else {
        return melde(reca.meldungen, kRecaQuelle, 4356,
                     " float benoetigt einen rechtsoperanden typ fzahl oder text\n");
    }
    return 0;
}

namespace {

// zaehler and nenner: a part of a fraction (both report the zaehler message).
int bruch_teil(Reca* r, Term* links, Term* rechts, Wert* e, bool oben, int nr) {
    Wert w;
    // A failed evaluation is message nr; a left operand or a value that is no fraction is message
    // nr + 2.
    if (rechts && r->wert(rechts, &w)) return melde(r->meldungen, kRecaQuelle, nr, "\n");
    if (links || w.typ != RZAHL)
        return melde(r->meldungen, kRecaQuelle, nr + 2, " Operation zaehler argument fehler\n");
    e->setze_izahl(oben ? w.rzahl().zaehler : w.rzahl().nenner);
    return 0;
}

}  // namespace

static int zaehler(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return bruch_teil(&reca, links, rechts, e, true, 4361);
}

static int nenner(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return bruch_teil(&reca, links, rechts, e, false, 4370);
}

static int utf8(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 4382,
                     " utf bitte mit Recht- aber ohne Linkssargument aufrufen!\n");
    Wert w;
    if (reca.wert(rechts, &w))
        return melde(reca.meldungen, kRecaQuelle, 4385, " utf Rechtsargument Fehler\n");
    if (w.typ == IZAHL) {
        // The number is taken modulo 2^32 as a signed 32-bit value before encoding.
        const int32_t c = static_cast<int32_t>(static_cast<uint32_t>(w.izahl));
        char b[4];
        size_t n;
        if (c <= 127) {
            b[0] = static_cast<char>(c);
            n = 1;
        } else if (c <= 2047) {
            // 233 gives 0xC0 + 3 = 0xC3 and 0x80 + 41 = 0xA9.
            b[0] = static_cast<char>(0xC0 + c / 64);
            b[1] = static_cast<char>(0x80 + c % 64);
            n = 2;
        } else if (c <= 0xFFFF) {
            // The euro sign, 8364, gives 0xE2, 0x82 and 0xAC.
            b[0] = static_cast<char>(0xE0 + c / 4096);
            b[1] = static_cast<char>(0x80 + (c % 4096) / 64);
            b[2] = static_cast<char>(0x80 + c % 64);
            n = 3;
        } else if (c <= 0x10FFFF) {
            b[0] = static_cast<char>(0xF0 + c / 0x40000);
            b[1] = static_cast<char>(0x80 + (c / 4096) % 64);
            b[2] = static_cast<char>(0x80 + (c / 64) % 64);
            b[3] = static_cast<char>(0x80 + c % 64);
            n = 4;
        } else {
            // A code point above 0x10FFFF gives the text "ERROR" and no message.
            e->setze_text("ERROR");
            return 0;
        }
        e->setze_text(std::string_view(b, n));
        return 0;
    }
    if (w.typ != TEXT || w.txt().empty())
        return melde(reca.meldungen, kRecaQuelle, 4433,
                     " utf8 Rechtsargument int oder text mit len >=1 \n");
    const std::string_view s = w.sicht();
    const uint8_t b0 = static_cast<uint8_t>(s[0]);
    // The lead byte sets the length; continuation bytes (0x80 to 0xBF) and bytes from 0xF5 up give
    // 0, which is invalid.
    size_t n = b0 < 0x80 ? 1 : b0 >= 0xC0 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3
                           : b0 >= 0xF0 && b0 <= 0xF4                     ? 4
                                                                          : 0;
    int64_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    // The text must be exactly one character, with no bytes after it.
    bool gut = n != 0 && s.size() == n;
    for (size_t i = 1; gut && i < n; ++i) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        gut = b >= 0x80 && b <= 0xBF;
        // Each continuation byte adds 6 bits: C3 A9 gives 3 * 64 + 41 = 233.
        c = c * 64 + (b & 0x3F);
    }
    if (!gut) {
        // The message adds the length, the first byte and the second byte as decimal numbers.
        const unsigned b1 = s.size() > 1 ? static_cast<uint8_t>(s[1]) : 0;
        return melde(reca.meldungen, kRecaQuelle, 4430,
                     " utf8 Rechtsargument ungueltiger utf8str" + std::to_string(s.size()) +
                         std::to_string(b0) + std::to_string(b1) + "\n");
    }
    e->setze_izahl(c);
    return 0;
}

static int int8(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 4439,
                     " int8 ohne Links- aber mit Rechtsargument aufrufen!\n");
    Wert w;
    if (reca.wert(rechts, &w))
        return melde(reca.meldungen, kRecaQuelle, 4442, " int8 Rechtsargument Fehler\n");
    // A number gives its low byte as a one-byte text; a one-byte text or a BYTE gives its signed
    // value, so "\xFF" gives -1.
    if (w.typ == IZAHL)
        setze_bytes(e, static_cast<uint64_t>(w.izahl), 1);
    else if (w.typ == TEXT && w.txt().size() == 1)
        e->setze_izahl(static_cast<int8_t>(w.txt()[0]));
    else if (w.typ == BYTE)
        e->setze_izahl(static_cast<int8_t>(w.byte));
    else
        return melde(reca.meldungen, kRecaQuelle, 4464,
                     " int8 Rechtsargument int oder text mit len 1 !\n");
    return 0;
}

namespace {

// int16 and int32: a number to its low bytes, or bytes to a signed number.
int ganzzahl_bytes(Reca* r, Term* links, Term* rechts, Wert* e, size_t n, int nr,
                   std::string_view typfehler) {
    // A left operand is message nr + 2, a missing right one nr + 4, a failed evaluation nr.
    if (links)
        return melde(r->meldungen, kRecaQuelle, nr + 2,
                     " Operation int32 benoetigt kein Linksargument\n");
    if (!rechts)
        return melde(r->meldungen, kRecaQuelle, nr + 4,
                     " Operation int32 benoetigt ein Rechtsargument\n");
    Wert w;
    if (r->wert(rechts, &w)) return melde(r->meldungen, kRecaQuelle, nr, "\n");
    if (w.typ == IZAHL) {
        setze_bytes(e, static_cast<uint64_t>(w.izahl), n);
    } else if (w.typ == TEXT && w.txt().size() == n) {
        const uint64_t x = lies_bytes(w.sicht());
        // The top bit gives the sign: "\xFF\xFF" with n 2 gives -1, and "\x01\x02" gives 0x0201 =
        // 513.
        e->setze_izahl(n == 2 ? int64_t{static_cast<int16_t>(x)}
                              : int64_t{static_cast<int32_t>(x)});
    } else {
        return melde(r->meldungen, kRecaQuelle, n == 2 ? 4486 : 4508, typfehler);
    }
    return 0;
}

// swap16 and swap32: the bytes of a text of that length in reverse order.
int tausche(Reca* r, Term* links, Term* rechts, Wert* e, size_t n, int nr,
            std::string_view operanden, std::string_view typfehler) {
    if (links || !rechts) return melde(r->meldungen, kRecaQuelle, nr + 2, operanden);
    Wert w;
    if (r->wert(rechts, &w)) return melde(r->meldungen, kRecaQuelle, nr, "\n");
    if (w.typ != TEXT || w.txt().size() != n)
        return melde(r->meldungen, kRecaQuelle, n == 2 ? 4525 : 4544, typfehler);
    // The reversed bytes turn a little-endian field into a big-endian one and back.
    std::string s(w.sicht().rbegin(), w.sicht().rend());
    e->setze_text(s);
    return 0;
}

}  // namespace

static int int16(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return ganzzahl_bytes(&reca, links, rechts, e, 2, 4469,
                          " float benoetigt einen rechtsoperanden typ fzahl oder text\n");
}

static int int32(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return ganzzahl_bytes(&reca, links, rechts, e, 4, 4491,
                          " int32 benoetigt einen rechtsoperanden typ izahl oder text\n");
}

static int swap16_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return tausche(&reca, links, rechts, e, 2, 4514,
                   " swap16 Aufruf ohne Links- aber mit Rechtsargument!\n",
                   " swap16 benoetigt rechtsoperanden typ text len 4!\n");
}

static int swap32_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return tausche(&reca, links, rechts, e, 4, 4531,
                   " swap32 Aufruf ohne Links- aber mit Rechtsargument!\n",
                   " swap32 benoetigt rechtsoperanden typ text len 4!\n");
}

static int roem(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!rechts)
        return melde(reca.meldungen, kRecaQuelle, 4666, " Operation roem ohne Rechtsargument\n");
    Wert w;
    if (reca.wert(rechts, &w)) return melde(reca.meldungen, kRecaQuelle, 4667, "\n");
    if (w.typ == TEXT) {
        // Every character must be a roman letter; a blank also fails, so roem2int_up never sees
        // one here.
        for (char c : w.sicht())
            if (!roem_wert(c))
                return melde(reca.meldungen, kRecaQuelle, 4593, " roemtoint fehler\n");
        // The sum is cut to its low 32 bits, read as a signed number.
        e->setze_izahl(static_cast<int32_t>(static_cast<uint32_t>(roem2int_up(w.sicht()))));
        return 0;
    }
    // A value that is neither text nor IZAHL leaves e as it came.
    if (w.typ != IZAHL) return 0;
    std::string s;
    // A number outside 1 to 3999 gives an empty text after the message and still returns 0.
    if (w.izahl < 1 || w.izahl > 3999)
        melde(reca.meldungen, kRecaQuelle, 4639, " Operation roem int >=4000 oder <=0 \n");
    else
        s = int2roem(w.izahl);
    const int64_t breite = breite_von(&reca, links, 65535);
    if (breite < 0) return 1;
    if (breite > 0 && static_cast<size_t>(breite) > s.size())
        s.insert(0, static_cast<size_t>(breite) - s.size(), ' ');
    e->setze_text(s);
    return 0;
}

// Type names, number bases, integer widths, byte swaps, UTF-8, roman numerals.
// clang-format off
const Builtin kKonvertierung[] = {
    {"typeofall",     &typeofall,       0},
    {"typeof",        &typeof_,         0},
    {"hex",           &hex_,            0},
    {"oct",           &oct_,            0},
    {"bin",           &bin_,            0},
    {"dec",           &dec_,            0},
    {"roem",          &roem,            0},
    {"utf8",          &utf8,            0},
    {"int",           &int_,            0},
    {"float",         &float_,          0},
    {"zaehler",       &zaehler,         0},
    {"nenner",        &nenner,          0},
    {"float32",       &float32,         0},
    {"int8",          &int8,            0},
    {"int16",         &int16,           0},
    {"int32",         &int32,           0},
    {"swap16",        &swap16_,         0},
    {"swap32",        &swap32_,         0},
};
// clang-format on

std::span<const Builtin> builtins_konvertierung() { return kKonvertierung; }

}  // namespace zebo
