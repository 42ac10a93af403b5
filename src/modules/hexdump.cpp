// hexdump: lists a section of a file sixteen bytes per line, as offset, hexadecimal pairs in
// four groups and characters. The control text chooses the section: "beg=dez;len=dez".
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

#include "base/abbruch.h"
#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/temporaer.h"
#include "modules/module.h"

namespace zebo {

// clang-format off
constexpr Meldetext kHexdumpTexte[] = {
    {30, " keine zahl nach {}\n"},
    {31, " zahl zu gross nach {}\n"},
    {37, " keine Eingabe Datei\n"},
    {40, " temporaere datei im ordner {} nicht anlegbar: {}\n"},
    {41, " schreibfehler temporaere datei\n"},
    {42, kLesefehler},
    {50, kLesefehler},
    {51, kLesefehler},
    {52, kLesefehler},
    {60, kLesefehler},
    {70, kSchreibfehler},
};
// clang-format on
extern constexpr Meldungstabelle kHexdumpMeldungen{"src\\hexdump", kHexdumpTexte};

namespace {

constexpr size_t kHexdumpBlock = size_t{1} << 20;  // a multiple of 16: only the last line is short
constexpr size_t kZeile = 68;
constexpr size_t kZeichenSpalte = 51;

// Column of the first hexadecimal digit of byte k (0..15) of a line.
constexpr size_t hex_spalte(size_t k) { return 13 + 2 * k + k / 4; }

struct Tabellen {
    char hex[256][2];
    char zeichen[256];
    char leer[kZeile];  // a line of blanks with its line feed
};

constexpr Tabellen baue_tabellen() {
    Tabellen t{};
    const char* ziffern = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
        t.hex[b][0] = ziffern[b >> 4];
        t.hex[b][1] = ziffern[b & 15];
        t.zeichen[b] = b >= 0x20 && b <= 0x7F ? static_cast<char>(b) : '.';
    }
    for (char& c : t.leer) c = ' ';
    t.leer[kZeile - 1] = '\n';
    return t;
}

constexpr Tabellen kTab = baue_tabellen();

// Writes one line for n (1..16) bytes at `p`, which has room for kZeile + 8; returns its length.
// Offsets beyond eight hexadecimal digits widen the offset column instead of wrapping.
size_t zeile(char* p, uint64_t offset, const unsigned char* b, size_t n) {
    size_t breite = 8;
    while (breite < 16 && (offset >> (4 * breite)) != 0) ++breite;
    std::memcpy(p + breite - 8, kTab.leer, kZeile);
    for (size_t i = breite; i-- > 0; offset >>= 4) p[i] = "0123456789abcdef"[offset & 15];
    char* q = p + breite - 8;
    for (size_t k = 0; k < n; ++k) {
        std::memcpy(q + hex_spalte(k), kTab.hex[b[k]], 2);
        q[kZeichenSpalte + k] = kTab.zeichen[b[k]];
    }
    return kZeile + breite - 8;
}

// The signed decimal number after the first `schluessel` in `text` into *wert; *wert stays as
// it is without the key. 1 when the key is followed by no number or one beyond 64 bits.
int lies_zahl(const char* text, const char* schluessel, int64_t* wert, std::ostream* m) {
    const char* p = std::strstr(text, schluessel);
    if (!p) return 0;
    p += std::strlen(schluessel);
    bool negativ = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') {
        return melde(m, kHexdumpMeldungen[30], schluessel);
    }
    int64_t z = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        int ziffer = *p - '0';
        // Accumulated with the final sign, so that the smallest value fits as well.
        if (__builtin_mul_overflow(z, 10, &z) ||
            (negativ ? __builtin_sub_overflow(z, ziffer, &z)
                     : __builtin_add_overflow(z, ziffer, &z))) {
            return melde(m, kHexdumpMeldungen[31], schluessel);
        }
    }
    *wert = z;
    return 0;
}

// An input that cannot be positioned is copied into an unnamed temporary file, for a section
// counted from the end. Null after a message.
FILE* spule(FILE* ein, std::ostream* m) {
    int fd = anonyme_temp_datei();
    FILE* t = fd < 0 ? nullptr : ::fdopen(fd, "w+b");
    if (!t) {
        int e = errno;
        if (fd >= 0) ::close(fd);
        melde(m, kHexdumpMeldungen[40], temp_ordner(), std::strerror(e));
        return nullptr;
    }
    std::vector<char> block(kHexdumpBlock);
    size_t n;
    while (!ausgabe_verloren() && (n = std::fread(block.data(), 1, block.size(), ein)) > 0) {
        if (std::fwrite(block.data(), 1, n, t) != n) {
            melde(m, kHexdumpMeldungen[41]);
            std::fclose(t);
            return nullptr;
        }
    }
    if (std::ferror(ein)) {
        melde_lesefehler(m, kHexdumpMeldungen[42]);
        std::fclose(t);
        return nullptr;
    }
    if (std::fflush(t) != 0) {
        melde(m, kHexdumpMeldungen[41]);
        std::fclose(t);
        return nullptr;
    }
    return t;
}

// Positions `f` at the beginning of the section (beyond the end nothing is read then).
// A negative beginning counts from the end of a regular file; more than the file holds means
// its start.
int positioniere(FILE* f, int64_t beg, std::ostream* m) {
    if (beg < 0) {
        struct stat st;
        if (::fstat(::fileno(f), &st) != 0) return melde_lesefehler(m, kHexdumpMeldungen[52]);
        int64_t groesse = st.st_size;
        beg = beg < -groesse ? 0 : groesse + beg;
    }
    if (::fseeko(f, static_cast<off_t>(beg), SEEK_SET) == 0) return 0;
    // Beyond what the file system can hold is beyond the end as well.
    if (errno == EINVAL && ::fseeko(f, 0, SEEK_END) == 0) return 0;
    if (errno != ESPIPE) return melde_lesefehler(m, kHexdumpMeldungen[51]);
    // A pipe: the beginning is read over.
    std::vector<char> block(kHexdumpBlock);
    for (uint64_t rest = static_cast<uint64_t>(beg); rest > 0;) {
        size_t n = std::fread(block.data(), 1, rest < block.size() ? rest : block.size(), f);
        if (n == 0) return std::ferror(f) ? melde_lesefehler(m, kHexdumpMeldungen[50]) : 0;
        rest -= n;
    }
    return 0;
}

}  // namespace

int hexdump(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei) return melde(m, kHexdumpMeldungen[37]);
    int64_t beg = 0, len = 512;
    if (lies_zahl(a->steuerung, "beg=", &beg, m) != 0) return 1;
    if (lies_zahl(a->steuerung, "len=", &len, m) != 0) return 1;

    FILE* ein = a->ein_datei;
    FILE* gespult = nullptr;
    if (beg < 0) {
        struct stat st;
        if (::fstat(::fileno(ein), &st) != 0 || !S_ISREG(st.st_mode)) {
            gespult = spule(ein, m);
            if (!gespult) return 1;
            ein = gespult;
        }
    }
    int status = positioniere(ein, beg, m);

    Ausgabe aus(a->aus_datei ? a->aus_datei : stdout);
    uint64_t rest = len > 0 && status == 0 ? static_cast<uint64_t>(len) : 0;
    uint64_t offset = 0, ausgegeben = 0;
    std::vector<unsigned char> block(kHexdumpBlock);
    while (rest > 0 && !ausgabe_verloren()) {
        size_t gewollt = rest < block.size() ? static_cast<size_t>(rest) : block.size();
        size_t n = std::fread(block.data(), 1, gewollt, ein);
        for (size_t i = 0; i < n; i += 16) {
            size_t k = n - i < 16 ? n - i : 16;
            aus.gefuellt(zeile(aus.platz(kZeile + 8), offset, block.data() + i, k));
            offset += 16;
        }
        rest -= n;
        ausgegeben += n;
        if (n < gewollt) {
            if (std::ferror(ein)) status = melde_lesefehler(m, kHexdumpMeldungen[60]);
            break;
        }
        if (aus.fehler()) break;
    }
    if (gespult) std::fclose(gespult);
    if (!aus.leere()) return melde_schreibfehler(m, kHexdumpMeldungen[70]);
    if (status != 0) return status;
    melde_zaehlung(m, ausgegeben, " Zeichen ausgegeben");
    return 0;
}

}  // namespace zebo
