// The builtin tables of the theme files under reca/builtins/, joined by builtin_table.cpp,
// and the operators that the lexer's symbol table and the parser name directly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "reca/reca.h"

namespace zebo {

// The builtin themes, one theme file each, in the order of the builtin table and of the
// reference's chapters: M(theme, the reference's chapter title, 1 for the extension). The
// extension is for everyday text jobs (keyed tables, fields, regular expressions); its names
// are listed by `zebo reca -X`, not in the language's own help.
// clang-format off
#define RECA_THEMEN(M) \
    M(arithmetik, "Arithmetik", 0)                             \
    M(vergleich, "Bitweise Logik", 0)                          \
    M(mathe, "Mathematik und Statistik", 0)                    \
    M(konvertierung, "Konvertierung", 0)                       \
    M(potenz, "Potenzen, Wurzeln, Logarithmen, Reste", 0)      \
    M(laenge, "Laengen und Summen", 0)                         \
    M(format, "Formatierter Text, Muster, Zeilen", 0)          \
    M(kalender, "Kalender und Uhr", 0)                         \
    M(vektor, "Vektoren, Texte und Zeiger", 0)                 \
    M(datei, "Dateien, Umgebung und Prozesse", 0)              \
    M(url, "HTTPS-Abruf", 0)                                   \
    M(titel, "Titelaufnahmen und Nachladen", 0)                \
    M(svg, "SVG-Zeichnung", 0)                                 \
    M(melodie, "Melodien", 0)                                  \
    M(veko, "Verwandtschaftskoeffizienten", 0)                 \
    M(zins, "Effektivzins", 0)                                 \
    M(logo, "Schildkroetengrafik und Gleisbau", 0)             \
    M(tabelle, "Erweiterung: Tabellen", 1)                     \
    M(felder, "Erweiterung: Felder", 1)                        \
    M(regex, "Erweiterung: Muster (regulaere Ausdruecke)", 1)    \
    M(text, "Erweiterung: Gross und klein, Zahlen aus Text, Formate", 1) \
    M(ausgabe, "Erweiterung: Ausgabedateien", 1)
// clang-format on

// One table per theme file; each file ends in its own.
#define RECA_THEMA_TABELLE(thema, titel, erweiterung) std::span<const Builtin> builtins_##thema();
RECA_THEMEN(RECA_THEMA_TABELLE)
#undef RECA_THEMA_TABELLE
// Every row of every theme table, in the order of the themes.
const std::vector<const Builtin*>& alle_builtins();
// Whether a name is one of the extension's builtins (a program may not use it as a variable).
bool ist_erweiterung(std::string_view name);

// Operators written as symbols (builtins/zuweisung.cpp, vergleich.cpp, arithmetik.cpp,
// potenz.cpp; the comparisons and the integer forms in reca/ganzzahl.h) and the builtins the
// parser treats apart (indexing, scanf with its pattern).
int zuweisung(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
// "s = s + x" on a text s, chosen when parsing: x appended where s is (builtins/zuweisung.cpp).
int zuweisung_anhaengen(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
// Appends a number, byte or text as "+" writes it into a text (builtins/arithmetik.cpp);
// false for any other value.
bool als_teil(const Wert& t, Text* z);
int indizierung(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
// Whether the term is an indexed element, v[i].
inline bool ist_element_ref(const Term* t) { return t->typ == OPERATOR && t->oper == &indizierung; }
int incr(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int und(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int oder(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int nicht(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int plus(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int mal(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int hoch(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int scanf_(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
// At the end of a program: a drawing still open is lost, which is said (builtins/svg.cpp); 1
// then, else 0.
int zeichnung_am_ende(Reca& reca);
// "+=" (sel 2) and "-=" (sel 3) on a number: w is taken as the number's type. False for a
// value that is no IZAHL, FZAHL or RZAHL (nothing changed then). (builtins/zuweisung.cpp)
bool verrechne(Reca& reca, Wert* ziel, Wert* w, int64_t sel);
// The elements of a keyed table, for indexing, assignment and increment (builtins/tabelle.cpp):
// t[k], t[k] = w (sel 0), t[k] += w (2), t[k] -= w (3), t[k]++ / ++t[k] (sel 0) and "--" (1).
// k is the key (tabellen_schluessel makes one of an index value).
int tabelle_lesen(Reca& reca, TabelleObj* t, std::string_view k, Wert* e);
int tabelle_speichern(Reca& reca, TabelleObj* t, std::string_view k, Wert* w, int64_t sel);
int tabelle_incr(Reca& reca, TabelleObj* t, std::string_view k, int64_t sel, bool postfix, Wert* e);
// The key of a table of an index value: a text, a byte (a text of one byte) or an integer (its
// decimal text, made in *puffer). 0, or 1 after the message for any other value.
int tabellen_schluessel(Reca& reca, const Wert& index, std::string* puffer, std::string_view* k);
// Evaluates t as Reca::wert does, except that an element of a text vector (v[i]) is not
// copied: then *gesehen is true, *sicht views the element and *w holds the vector it lies in.
int wert_oder_sicht(Reca& reca, Term* t, Wert* w, std::string_view* sicht, bool* gesehen);
// Appends the elements of a list from `ab` on as a "$" list renders them (a literal text as it
// stands, a scalar as its text): SIZE_MAX, or the index of the first element that is no
// scalar or fails, with its type in *typ (the caller's message; a failed evaluation has
// written its own first). Rendered whole before anything is written: a failing element
// leaves *puffer to be cut back by the caller.
size_t haenge_liste_an(Reca& reca, std::vector<Term>& liste, size_t ab, std::string* puffer,
                       uint32_t* typ);
// The track builder, which "+=" and "-=" hand a track to (builtins/logo.cpp).
int gleisbau(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);

}  // namespace zebo
