// The one reader for a quoted byte class; the rules in which the pattern languages differ come
// in as KlassenRegeln.
#include "base/zeichenklasse.h"

#include <cstddef>

#include "base/escapes.h"

namespace zebo {
namespace {

using Grenze = KlassenRegeln::Grenze;
using StrichAmEnde = KlassenRegeln::StrichAmEnde;

int byte_wert(char c) { return static_cast<unsigned char>(c); }

// One written item of the class text: a byte written as itself or an escape's bytes.
struct Stueck {
    char bytes[4];
    int n = 0;
    bool geschrieben = false;  // a byte written as itself, which may be the range '-'
};

// Reads the items one by one. With Grenze::einzelbytes an escape of several bytes comes out as
// that many items of one byte.
class Leser {
public:
    Leser(const char* anfang, Grenze grenze, std::ostream* meldungen)
        : p(anfang), grenze_(grenze), meldungen_(meldungen) {}

    // Bytes of an escape are still to come before the text goes on at p.
    bool wartet() const { return naechster_ < anzahl_; }

    // false after get_backslash's message on a faulty escape.
    bool naechstes(Stueck* s) {
        s->geschrieben = false;
        s->n = 1;
        if (wartet()) {
            s->bytes[0] = rest_[naechster_++];
            return true;
        }
        if (*p != '\\') {
            s->bytes[0] = *p++;
            s->geschrieben = true;
            return true;
        }
        s->n = get_backslash(&p, s->bytes, meldungen_);
        if (s->n < 0) return false;
        if (grenze_ == Grenze::einzelbytes && s->n > 1) {
            for (int i = 1; i < s->n; ++i) rest_[i] = s->bytes[i];
            naechster_ = 1;
            anzahl_ = s->n;
            s->n = 1;
        }
        return true;
    }

    const char* p;

private:
    Grenze grenze_;
    std::ostream* meldungen_;
    char rest_[4] = {};
    int naechster_ = 0;
    int anzahl_ = 0;
};

}  // namespace

Klassenfehler lies_zeichenklasse(const char** cursor, const KlassenRegeln& regeln,
                                 Zeichenklasse* klasse, std::ostream* meldungen) {
    const char quote = **cursor;
    Leser l(*cursor + 1, regeln.grenze, meldungen);
    klasse->fill(false);
    const bool komplement = *l.p == '-';
    if (komplement) ++l.p;
    // The byte just read that a '-' may still make the start of a range. It is listed only
    // when no range follows, since recsel's reversed range adds not even its start.
    int anf = -1;
    bool anf_mehrbyte = false;  // the item just read was an escape of several bytes (ein_byte)
    auto liste_anf = [&] {
        if (anf >= 0) (*klasse)[static_cast<size_t>(anf)] = true;
        anf = -1;
    };
    for (;;) {
        if (!l.wartet()) {
            const char c = *l.p;
            if (c == '\0') return Klassenfehler::offen;
            if (c == quote) break;
            if (c == '-' && l.p[1] == quote) {
                if (regeln.strich_am_ende == StrichAmEnde::fehler)
                    return Klassenfehler::strich_am_ende;
                if (regeln.strich_am_ende == StrichAmEnde::nichts) {
                    liste_anf();
                    ++l.p;
                    continue;
                }
                // StrichAmEnde::zeichen: read below like any byte.
            } else if (c == '-' && (anf >= 0 || anf_mehrbyte)) {
                if (anf_mehrbyte) return Klassenfehler::mehrbyte_grenze;
                ++l.p;
                if (*l.p == '\0') return Klassenfehler::bereich_offen;
                int end;
                if (regeln.grenze == Grenze::wie_geschrieben) {
                    end = byte_wert(*l.p++);
                } else {
                    Stueck s;
                    if (!l.naechstes(&s)) return Klassenfehler::escape;
                    if (s.n > 1) return Klassenfehler::mehrbyte_grenze;
                    end = byte_wert(s.bytes[0]);
                }
                if (end < anf && !regeln.umgekehrt_leer) return Klassenfehler::umgekehrt;
                for (int b = anf; b <= end; ++b) (*klasse)[static_cast<size_t>(b)] = true;
                anf = -1;
                continue;
            }
        }
        liste_anf();
        Stueck s;
        if (!l.naechstes(&s)) return Klassenfehler::escape;
        anf_mehrbyte = s.n > 1 && regeln.grenze == Grenze::ein_byte;
        if (s.n == 1 && (s.geschrieben || regeln.grenze != Grenze::wie_geschrieben)) {
            anf = byte_wert(s.bytes[0]);
        } else {
            for (int i = 0; i < s.n; ++i)
                (*klasse)[static_cast<size_t>(byte_wert(s.bytes[i]))] = true;
        }
    }
    liste_anf();
    if (komplement)
        for (bool& b : *klasse) b = !b;
    *cursor = l.p + 1;
    return Klassenfehler::keiner;
}

}  // namespace zebo
