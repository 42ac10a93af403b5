// Help tables of reccon, the rewriting of lines by patterns.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// Syntax rows shared by both helps. They are identical to kMusconBeide1 in hilfe_muscon.cpp, which
// is its own array, so edits to one need the other.
constexpr const char* kRecconBeide1[] = {
    kRegel,
    " | Programm RECCON  konvertiert Zeilen nach Mustern                           |",
    " | zebo reccon ein aus steuerstring                                           |",
    " | steuerstring = anw; ...                                                    |",
    " | anw          = muster=ersetzung                                            |",
    " | muster       = Konstanten und [Unbekannte], wahlweise durch , getrennt:    |",
    " |   'text' \"text\" text   Konstante (Escapes wie bei charcon)                 |",
    " |   [v]                 v = alles bis zum naechsten Element                  |",
    " |   [v,n]               v = die naechsten n Bytes                            |",
    " |   [v,'klasse']        v = 1 und mehr Bytes der Klasse, z.B. 'a-z0-9'       |",
    " |   [v,n,'klasse']      genau n Bytes der Klasse; n=0: 0 und mehr            |",
    " |   '-...'              ein - am Anfang verneint die Klasse                  |",
    " | ersetzung    = Konstanten, [v] (Wert von v), [v,n] (rechtsbuendig in n     |",
    " |                Stellen), [v,-n] (linksbuendig), $datum(tt.mm.jjjj)         |",
};

// Short form of the line rule: the rest of the line after the match is dropped.
constexpr const char* kRecconNurKurz1[] = {
    " | Das erste Muster, das am Zeilenanfang passt, ersetzt die ganze Zeile       |",
    " | (ohne den Rest der Zeile); andere Zeilen werden unveraendert kopiert.      |",
};

// Long-only notes. The first three rows are the same as kMusconNurLang1, and the rest restate the
// line rule with the [rest] exception that the short form leaves out.
constexpr const char* kRecconNurLang1[] = {
    " | Kommentare: // und /* */.  Eine Variable behaelt ihren Wert, bis sie       |",
    " | wieder gebunden wird, auch ueber Zeilen und Anweisungen hinweg.            |",
    " | $datum(f): jjjj Jahr, jj Jahr-2000, mm Monat, tt Tag; leer: jjjj-mm-tt     |",
    " | Das erste Muster, das am Zeilenanfang passt, ersetzt die ganze Zeile (den  |",
    " | Rest behaelt nur ein [rest] am Ende); andere Zeilen bleiben unveraendert.  |",
};

// Shared example. Printed, the control reads [a]':'[b]'\n'=[b]'.'[a]'\n', which by its own text
// turns the line x:y into y.x.
constexpr const char* kRecconBeide2[] = {
    " | Beispiel:  aus der Zeile x:y wird y.x                                      |",
    " | zebo reccon ein aus \"[a]':'[b]'\\n'=[b]'.'[a]'\\n'\"                          |",
};

// Only the closing frame, so the short help ends right after the example.
constexpr const char* kRecconNurKurz2[] = {
    kRegel,
};

// The long help adds the message line before its frame.
constexpr const char* kRecconNurLang2[] = {
    " | Meldung: RECCON hat n Zeilen bearbeitet                                    |",
    kRegel,
};

}  // namespace

// Both tables have four parts in the same order (syntax, line rule, example, tail), and only the
// second and fourth differ.
const HilfeTabelle help_reccon{{kRecconBeide1, kRecconNurKurz1, kRecconBeide2, kRecconNurKurz2}};
const HilfeTabelle Help_reccon{{kRecconBeide1, kRecconNurLang1, kRecconBeide2, kRecconNurLang2}};
// clang-format on

}  // namespace zebo
