// Help tables of muscon, the rewriting of a whole file by patterns.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// Syntax rows printed by both helps. Their text matches kRecconBeide1 in hilfe_reccon.cpp row for
// row, but the two are separate arrays, so a change to the pattern language has to go into both.
constexpr const char* kMusconBeide1[] = {
    kRegel,
    " | Programm MUSCON  konvertiert Muster in der ganzen Datei                    |",
    " | zebo muscon ein aus steuerstring                                           |",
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

// Long-only notes on comments, on how long a variable keeps its value and on the $datum format.
// The same three rows open kRecconNurLang1.
constexpr const char* kMusconNurLang1[] = {
    " | Kommentare: // und /* */.  Eine Variable behaelt ihren Wert, bis sie       |",
    " | wieder gebunden wird, auch ueber Zeilen und Anweisungen hinweg.            |",
    " | $datum(f): jjjj Jahr, jj Jahr-2000, mm Monat, tt Tag; leer: jjjj-mm-tt     |",
};

// How the rules apply to the file as one text. These rows are shared, and in Help_muscon they come
// after the long-only notes.
constexpr const char* kMusconBeide2[] = {
    " | Die Datei ist ein einziger Text (Zeilenwechsel \\n gehoeren dazu):          |",
    " | an jeder Stelle gilt das erste passende Muster und wird ersetzt;           |",
    " | passt keines, wird ein Byte kopiert.                                       |",
};

// Short tail: one example and the closing frame. Printed, the control reads [a]\n[b]\n=[a]\s[b]\n,
// which by its own text joins each pair of lines with one blank.
constexpr const char* kMusconNurKurz1[] = {
    " | Beispiel:  je zwei Zeilen mit einem Blank verbinden                        |",
    " | zebo muscon ein aus \"[a]\\n[b]\\n=[a]\\s[b]\\n\"                                |",
    kRegel,
};

// Long tail: the catch-all rules for one byte, the note that the whole input is read into memory,
// three examples and the messages, then the frame.
constexpr const char* kMusconNurLang2[] = {
    " | [a,1]=[a] als letzte Anweisung kopiert das Byte, [1]= entfernt es.         |",
    " | Die ganze Eingabe wird in den Hauptspeicher gelesen.                       |",
    " | Beispiele:                                                                 |",
    " | zebo muscon ein aus \"[a]\\n[b]\\n=[a]\\s[b]\\n\"   je zwei Zeilen verbinden     |",
    " | zebo muscon ein aus \"\\r\\n=\\n\"                 CR LF durch LF               |",
    " | zebo muscon ein aus \"[1]=\"                    alles entfernen              |",
    " | Meldungen: Zeichen eingelesen, Muster gefunden, Zeichen geschrieben        |",
    kRegel,
};

}  // namespace

// Short help: syntax, then how the rules apply, then the example.
const HilfeTabelle help_muscon{{kMusconBeide1, kMusconBeide2, kMusconNurKurz1}};
// Long help: the notes are placed between the syntax and the rule of application, and the long
// tail replaces the short one.
const HilfeTabelle Help_muscon{{kMusconBeide1, kMusconNurLang1, kMusconBeide2, kMusconNurLang2}};
// clang-format on

}  // namespace zebo
