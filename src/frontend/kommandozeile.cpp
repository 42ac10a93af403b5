// Scanning the arguments: keyword forms by prefix, positionals, special names and "io=".
#include "frontend/kommandozeile.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/meldung.h"

namespace zebo {

// An argument for a slot already filled is reported as the old value, the new one and the tag
// and number after them (see arg_doppelt).
// clang-format off
constexpr Meldetext kKommandozeileTexte[] = {
    {402, "{}:{}:arg doppelt"}, {403, "{}:{}:arg doppelt"}, {404, "{}:{}:arg doppelt"},
    {405, "{}:{}:arg doppelt"}, {406, "{}:{}:arg doppelt"}, {408, "{}:{}:arg doppelt"},
    {409, "{}:{}:arg doppelt"}, {410, "{}:{}:arg doppelt"}, {411, "{}:{}:arg doppelt"},
    {412, "{}:{}:arg doppelt"}, {414, "{}:{}:arg doppelt"}, {416, "{}:{}:arg doppelt"},
    {417, "{}:{}:arg doppelt"}, {418, "{}:{}:arg doppelt"}, {419, "{}:{}:arg doppelt"},
    {421, "{}:{}:arg doppelt"}, {434, "{}:{}:arg doppelt"}, {435, "{}:{}:arg doppelt"},
    {440, "{}:{}arg doppelt"},
    {448, " open fehler steuerdatei {} \n"},
    {449, " lesefehler steuerdatei {} \n"},
    {450, " steuerdatei {} enthaelt ein NUL-Byte an position {} (zeile {}, spalte {}); eine "
          "steuerung ist text: das byte 0 schreibt man \\00, eine UTF-16-datei speichert man "
          "als UTF-8\n"},
    {454, " malloc fehler\n"},
    {494, " argument fehler\n"},
    {502, "Eingabefehler: Ueberzaehliges Dateinamenargument {}\n"},
    {508, "{} {}:arg doppelt"}, {509, "{} {}:arg doppelt"}, {510, "{} {}:arg doppelt"},
    {514, "{}:{}:arg doppelt"}, {515, "{}:{}:arg doppelt"},
    {519, "{} {}:arg doppelt"},
    {549, " zu viele argumente {} \n"},
};
// clang-format on
extern constexpr Meldungstabelle kKommandozeileMeldungen{kKonsolenQuelle, kKommandozeileTexte};

namespace {

constexpr const Meldungstabelle& kK = kKommandozeileMeldungen;

enum Slot { EIN, AUS, ZWEI, IO, STEUER, ANZAHL_SLOTS };

struct Form {
    std::string_view praefix;
    Slot slot;
    Meldestelle<2> doppelt;
    bool anhaengen;
};

// clang-format off
// Keyword forms that fill a slot, in the order they are tried, with their message.
constexpr Form kFormen[] = {
    {"-i",    EIN,  kK[402], false}, {"i=",    EIN, kK[403], false}, {"if=", EIN, kK[404], false},
    {"in=",   EIN,  kK[405], false}, {"ein=",  EIN, kK[406], false},
    {"-o",    AUS,  kK[408], false}, {"o=",    AUS, kK[409], false}, {"of=", AUS, kK[410], false},
    {"out=",  AUS,  kK[411], false}, {"aus=",  AUS, kK[412], false},
    {"zwei=", ZWEI, kK[414], false},
    {"aus+=", AUS,  kK[416], true},  {"out+=", AUS, kK[417], true},  {"o+=", AUS, kK[418], true},
    {"of+=",  AUS,  kK[419], true},
    {"io=",   IO,   kK[421], false},
};
// clang-format on

bool beginnt(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// An argument meets a slot that is already filled: the text with the old value and the new
// argument, then the tag and number, no line feed. The keyword forms write to standard output;
// the positionals write to standard error and put the tag in front as well. Returns 1.
int arg_doppelt(FILE* kanal, bool tag_vorn, Meldestelle<2> s, std::string_view alt,
                std::string_view neu) {
    Dateistrom o(kanal);
    if (tag_vorn) o << s.quelle() << s.nr();
    schreibe_meldungstext(o, s.text(), alt, neu);
    o << s.quelle() << s.nr();
    return 1;
}

// A control file is read up to this size; a larger one (or an endless one such as /dev/zero)
// is refused like a buffer that cannot be allocated.
constexpr size_t kSteuerdateiGrenze = size_t{64} << 20;

// Where a NUL byte stands in a control file, counted from 1, for the message.
struct NulStelle {
    uint64_t byte = 0, zeile = 1, spalte = 0;
    uint64_t zeilenanfang = 0;  // offset of the first byte of the line
};

// Looks for a NUL byte in the next n bytes of a file, of which `gelesen` came before; counts
// the line feeds before it into *s. True when one is found (*s then tells where).
bool finde_nul(const char* block, size_t n, uint64_t gelesen, NulStelle* s) {
    const void* nul = std::memchr(block, '\0', n);
    const size_t bis = nul ? static_cast<size_t>(static_cast<const char*>(nul) - block) : n;
    const char* const ende = block + bis;
    for (const char* p = block;
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(ende - p))));
         ++p) {
        ++s->zeile;
        s->zeilenanfang = gelesen + static_cast<uint64_t>(p - block) + 1;
    }
    if (!nul) return false;
    s->byte = gelesen + bis + 1;
    s->spalte = s->byte - s->zeilenanfang;
    return true;
}

// Reads a control file whole, as text: a carriage return before a line feed is dropped, so a
// file written with CR LF line ends means what the same file with LF means. A NUL byte is
// refused: every module reads its control text as text up to the first NUL, so the rest would
// be lost unseen (a file saved as UTF-16 has one in every other byte); each control language
// writes the byte itself as \00. 0, or 1 after the message.
int lies_steuerdatei(const char* name, std::string* text) {
    FILE* f = std::fopen(name, "rb");
    if (!f) {
        return melde(stderr, kK[448], name);
    }
    text->clear();
    static char block[65536];
    size_t n;
    bool zu_gross = false;
    bool cr = false;  // the previous block ended in a carriage return, not yet written
    uint64_t gelesen = 0;
    NulStelle nul;
    while (!zu_gross && (n = std::fread(block, 1, sizeof block, f)) > 0) {
        if (finde_nul(block, n, gelesen, &nul)) {
            std::fclose(f);
            text->clear();
            return melde(stderr, kK[450], name, nul.byte, nul.zeile, nul.spalte);
        }
        gelesen += n;
        // The runs between carriage returns are appended whole.
        const char* p = block;
        const char* const ende = block + n;
        while (p < ende) {
            if (cr && *p != '\n') text->push_back('\r');
            cr = *p == '\r';
            if (cr) {
                ++p;
                continue;
            }
            const void* naechstes = std::memchr(p, '\r', static_cast<size_t>(ende - p));
            const char* bis = naechstes ? static_cast<const char*>(naechstes) : ende;
            text->append(p, bis);
            p = bis;
        }
        zu_gross = text->size() > kSteuerdateiGrenze;
    }
    if (cr) text->push_back('\r');
    bool fehler = std::ferror(f);
    std::fclose(f);
    if (zu_gross) {
        text->clear();
        text->shrink_to_fit();
        return melde(stderr, kK[454]);
    }
    if (fehler) {
        return melde(stderr, kK[449], name);
    }
    return 0;
}

int32_t dezimal(const char* s) {
    long long v = std::strtoll(s, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool ist_stdin(const std::string& s) {
    return s.empty() || s == "con" || s == "std" || s == "stdin";
}
bool ist_stdout(const std::string& s) {
    return s.empty() || s == "con" || s == "std" || s == "stdout";
}

}  // namespace

std::span<const std::string_view> typ_werte() {
    static constexpr std::string_view kWerte[] = {"dos2win", "win2dos", "utf2dos", "utf2win",
                                                  "utf2iso", "dos2utf", "win2utf", "iso2utf",
                                                  "trim",    "latin15_utf8", "test"};
    return kWerte;
}

int lies_aufruf(int argc, char** argv, Aufruf* r) {
    std::optional<std::string> slot[ANZAHL_SLOTS];
    std::string positional[3];
    int n_pos = 0;

    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (beginnt(arg, "//")) break;
        if (arg == "-i" || beginnt(arg, "-invers")) {
            r->invers = 1;
            continue;
        }
        const Form* form = nullptr;
        for (const Form& f : kFormen) {
            if (beginnt(arg, f.praefix)) {
                form = &f;
                break;
            }
        }
        if (form) {
            std::optional<std::string>& s = slot[form->slot];
            if (s) return arg_doppelt(stdout, false, form->doppelt, *s, arg);
            s = std::string(arg.substr(form->praefix.size()));
            if (form->slot == AUS) r->anhaengen = form->anhaengen;
            continue;
        }
        if (arg.size() >= 3 && arg[0] == '&' && arg[1] >= '0' && arg[1] <= '9' && arg[2] == '=') {
            r->parameter[static_cast<size_t>(arg[1] - '0')] = std::string(arg.substr(3));
            continue;
        }
        if (beginnt(arg, "-s") || beginnt(arg, "ss=")) {
            std::optional<std::string>& s = slot[STEUER];
            if (s) {
                static constexpr Meldestelle<2> kDoppelt[] = {kK[434], kK[435]};
                return arg_doppelt(stdout, false, kDoppelt[arg[0] == '-' ? 0 : 1], *s, arg);
            }
            s = std::string(arg.substr(arg[0] == '-' ? 2 : 3));
            continue;
        }
        if (beginnt(arg, "-f") || beginnt(arg, "sf=")) {
            std::optional<std::string>& s = slot[STEUER];
            // The control file's report has no colon before "arg doppelt".
            if (s) return arg_doppelt(stdout, false, kK[440], *s, arg);
            std::string text;
            if (lies_steuerdatei(argv[i] + (arg[0] == '-' ? 2 : 3), &text)) return 1;
            s = std::move(text);
            r->steuer_name = argv[i] + (arg[0] == '-' ? 2 : 3);
            continue;
        }
        if (beginnt(arg, "invers=")) {
            r->invers = dezimal(argv[i] + 7);
            continue;
        }
        if (beginnt(arg, "-t") || beginnt(arg, "typ=")) {
            std::string_view wert = arg.substr(arg[0] == '-' ? 2 : 4);
            const Modul* ersatz = nullptr;
            for (std::string_view m : typ_werte())
                if (beginnt(wert, m) && finde_modul(m)) ersatz = finde_modul(m);
            if (ersatz) {
                r->modul = ersatz;
            } else if (beginnt(wert, "latin15_utf8")) {
                slot[STEUER] = latin15_utf8_tabelle();
            } else if (beginnt(wert, "test")) {
                slot[STEUER] = std::string(kTestTabelle);
            } else {
                return melde(stderr, kK[494]);
            }
            continue;
        }
        if (n_pos == 3) {
            return melde(stderr, kK[502], arg);
        }
        positional[n_pos++] = std::string(arg);
    }

    // Positionals: three are input, output, control; two input, output; one the control.
    struct Zuordnung {
        Slot slot;
        Meldestelle<2> doppelt;
    };
    static constexpr Zuordnung kDrei[] = {{EIN, kK[508]}, {AUS, kK[509]}, {STEUER, kK[510]}};
    static constexpr Zuordnung kZwei[] = {{EIN, kK[514]}, {AUS, kK[515]}};
    static constexpr Zuordnung kEins[] = {{STEUER, kK[519]}};
    const Zuordnung* z = n_pos == 3 ? kDrei : n_pos == 2 ? kZwei : kEins;
    for (int k = 0; k < n_pos; ++k) {
        std::optional<std::string>& s = slot[z[k].slot];
        if (s)
            return arg_doppelt(stderr, true, z[k].doppelt, *s, positional[k]);
        s = positional[k];
    }

    // Special names and defaults.
    r->steuerung = slot[STEUER] ? *slot[STEUER] : std::string();
    if (slot[EIN] && ist_stdin(*slot[EIN])) slot[EIN] = std::string();
    if (!slot[AUS] || ist_stdout(*slot[AUS])) slot[AUS] = std::string();
    if (slot[IO]) {
        std::string& io = *slot[IO];
        if (io.empty() || io == "con" || io == "std" || io == "stdio") io = "stdio";
        if (slot[EIN] || !slot[AUS]->empty()) {
            return melde(stderr, kK[549], io);
        }
        if (io == "stdio") {
            slot[EIN] = std::string();
        } else {
            slot[EIN] = io;
            slot[AUS] = io;
        }
    }
    r->ein = slot[EIN];
    r->aus = slot[AUS];
    r->zwei = slot[ZWEI];
    return 0;
}

}  // namespace zebo
