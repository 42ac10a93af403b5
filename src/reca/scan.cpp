// Compiles the pattern written after `scanf` into literal and field elements, once, while the
// program is parsed.
#include <string>

#include "base/escapes.h"
#include "base/meldung.h"
#include "base/zeichenklasse.h"
#include "reca/parser.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// scanf's sets: an escape never bounds a range and a byte after the range '-' counts as
// written; a reversed range and a range '-' at the end of the text are faults, a '-' before
// the closing quote is the byte '-'.
constexpr KlassenRegeln kScanKlassenRegeln{KlassenRegeln::Grenze::wie_geschrieben,
                                           KlassenRegeln::StrichAmEnde::zeichen, false};

bool literal_ende(char c) {
    return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ')' || c == '[' ||
           c == '=' || c == ';';
}

}  // namespace

int Parser::init_scan(const char** cursor, std::vector<Mus>* muster, char ende) {
    ueberspringe(cursor);
    if (**cursor == ende) return melde(r_.meldungen, kRecaQuelle, 5105, "scanf leer\n");
    char bytes[4];
    for (;;) {
        ueberspringe(cursor);
        const char* p = *cursor;
        char c = *p;
        if (c == ende || c == '\0') return 0;  // the parser checks for the closing ")"
        if (c == ',') {
            *cursor = p + 1;
            continue;
        }
        if (c == '\'') {
            Mus m;
            if (get_text(cursor, &m.text))
                return melde(r_.meldungen, kRecaQuelle, 5235, "fehler bei scanf operand\n");
            muster->push_back(std::move(m));
            continue;
        }
        if (c != '[') {
            if (literal_ende(c)) {
                return melde(r_.meldungen, kRecaQuelle, 5240,
                             std::string(" unerwartetes Zeichen .") + c + ". im Muster\n");
            }
            Mus m;
            while (!literal_ende(*p)) {
                if (*p == '\\') {
                    int n = get_backslash(&p, bytes, r_.meldungen);
                    if (n < 0)
                        return melde(r_.meldungen, kRecaQuelle, 5252, "quotierung nicht paarig\n");
                    m.text.append(bytes, static_cast<size_t>(n));
                } else {
                    m.text.push_back(*p++);
                }
            }
            *cursor = p;
            muster->push_back(std::move(m));
            continue;
        }

        // A field: "[" set, width and name in any order "]".
        Mus m;
        m.art = 1;
        ++p;
        for (;;) {
            ueberspringe(&p);
            c = *p;
            if (c == ']') {
                ++p;
                break;
            }
            if (c == ',') {
                ++p;
                continue;
            }
            if (c == '\'' || c == '"') {
                std::array<bool, 256>& menge = r_.mengen_.emplace_back();
                switch (lies_zeichenklasse(&p, kScanKlassenRegeln, &menge, r_.meldungen)) {
                    case Klassenfehler::keiner: break;
                    case Klassenfehler::offen:
                        return melde(r_.meldungen, kRecaQuelle, 5137, "quotierung nicht paarig\n");
                    case Klassenfehler::escape:
                        return melde(r_.meldungen, kRecaQuelle, 5156, "quotierung nicht paarig\n");
                    default:  // a range '-' at the end of the text, or a reversed range
                        return melde(r_.meldungen, kRecaQuelle, 5143, "end < anf\n");
                }
                m.menge = &menge;
                continue;
            }
            if (ist_ziffer(c)) {
                Tok t;
                if (get_zahl(&p, &t) || t.typ != TOK_IZAHL || t.izahl > INT32_MAX)
                    return melde(r_.meldungen, kRecaQuelle, 5167, " fehler\n");
                m.breite = static_cast<int32_t>(t.izahl);
                continue;
            }
            if (ist_buchstabe(c)) {
                const char* e = name_ende(p);
                std::string name(p, static_cast<size_t>(e - p));
                p = e;
                if (aktfun >= 0) {
                    std::vector<std::string>& namen = r_.fun[static_cast<size_t>(aktfun)].namen;
                    size_t i = 1;
                    while (i < namen.size() && namen[i] != name) ++i;
                    if (i == namen.size()) namen.push_back(name);
                    m.lokal = static_cast<int32_t>(i);
                } else {
                    int64_t i = r_.finde_globale(name);
                    if (i < 0) {
                        // A TEXT variable holding the empty text.
                        r_.neue_globale(name).wert.setze_text("");
                        i = static_cast<int64_t>(r_.anzahl_globale() - 1);
                    }
                    m.global = static_cast<int32_t>(i);
                }
                continue;
            }
            std::string zeichen = c ? std::string(1, c) : std::string();
            return melde(r_.meldungen, kRecaQuelle, 5228,
                         " fehler bei Unbekannter ." + zeichen + ".\n");
        }
        *cursor = p;
        muster->push_back(std::move(m));
    }
}

}  // namespace zebo
