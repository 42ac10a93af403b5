// The reca reference: one entry for every name a program can write (builtin, keyword,
// constant, predefined variable, operator symbol), in tables grouped as the builtin themes
// are, and the chapter on the language before them. `zebo reca -R` prints it, the man page
// carries it, and a test runs every example of it against the program.
//
// How to add an entry: see "Adding a reference entry" in CONTRIBUTING.md. In short: the entry
// goes into the table of its theme's file here (reca/referenz/<theme>.cpp, beside the theme's
// builtin table in reca/builtins/<theme>.cpp), every field in German (ae, oe, ue), and its
// examples give the exact output that `zebo reca` prints for them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "reca/builtins/tabellen.h"
#include "reca/namen.h"
#include "reca/reca.h"

namespace zebo {

// One example: a program run as `zebo reca ss=PROGRAMM` (without input: its main statements run
// once) or, with input, as `zebo reca ein.txt stdout ss=PROGRAMM` over a file of these lines,
// in an empty folder of its own (where it may make and read files) with ZEBO_BEEP=off.
struct Beispiel {
    std::string_view programm = {};
    std::string_view eingabe = {};  // the input file's bytes; empty: no input
    // Further arguments of the call, separated by blanks: "&0=x &1=y".
    std::string_view parameter = {};
    // A further file made in the folder before the run (for include, getfile, ...).
    std::string_view datei = {};
    std::string_view datei_inhalt = {};
    std::string_view ausgabe = {};  // standard output, exactly
    // How the messages on standard error begin (the line count "N Zeilen bearbeitet" left
    // out); empty: there are none. A failure shows its first message here; the messages of
    // the enclosing levels follow it.
    std::string_view meldung = {};
    int status = 0;  // the exit status
};

// At most this many examples an entry.
inline constexpr size_t kBeispiele = 3;

// One entry. Every text field may hold several lines ("\n" between them, none at the end); a
// line longer than kZeilenbreite is broken at blanks when printed, its further lines indented
// by two. An empty field is left out. The lines of an example are printed as they are and
// must fit: at most kZeilenbreite characters each.
struct Eintrag {
    std::string_view name = {};       // as a program writes it
    std::string_view auch = {};       // further names this entry serves, separated by blanks
    std::string_view kurz = {};       // what it is, in one line
    std::string_view formen = {};     // how it is written: one form a line
    std::string_view operanden = {};  // what each operand may be
    std::string_view ergebnis = {};   // the result (for a variable: its value)
    std::string_view meldungen = {};  // the messages it can give and when
    std::string_view hinweis = {};    // anything else a user should know
    Beispiel beispiele[kBeispiele] = {};
};

// The width of a line of an entry's fields; the printed entry indents them by 14 columns and
// stays within 78.
inline constexpr size_t kZeilenbreite = 64;

// A section of prose, of the chapter on the language.
struct Abschnitt {
    std::string_view titel = {};
    std::string_view text = {};  // lines broken at kZeilenbreite + 12 characters
    Beispiel beispiele[kBeispiele] = {};
};

// A chapter of entries: a builtin theme (its table in reca/builtins/ and its entries here), or
// one kind of the language's other names.
struct Referenzthema {
    std::string_view name;   // the theme's file name under reca/builtins/ and here
    std::string_view titel;  // the chapter's heading
    Namensart art;
    std::span<const Builtin> (*builtins)();  // the theme's builtin table; null for the others
    std::span<const Eintrag> (*eintraege)();
};

// The language chapter (reca/referenz/sprache.cpp).
std::span<const Abschnitt> referenz_sprache();
// The entries of the language's other names.
std::span<const Eintrag> referenz_schluesselworte();
std::span<const Eintrag> referenz_konstanten();
std::span<const Eintrag> referenz_variablen();
std::span<const Eintrag> referenz_symbole();
// One table per builtin theme, in reca/referenz/<theme>.cpp.
#define RECA_REFERENZ_TABELLE(thema, titel, erweiterung) std::span<const Eintrag> referenz_##thema();
RECA_THEMEN(RECA_REFERENZ_TABELLE)
#undef RECA_REFERENZ_TABELLE

// The chapters of entries in the order they are printed: the language's names, then the
// builtin themes in the order of the builtin table.
std::span<const Referenzthema> referenz_themen();

// Punctuation the reference explains beside the names of the language: indexing "[" and the
// statement end ";".
std::span<const std::string_view> referenz_satzzeichen();

// Whether an entry serves the name (its name or one of `auch`).
bool dient(const Eintrag& e, std::string_view name);

// The entry for a name and the chapter it stands in; null when there is none.
const Eintrag* finde_eintrag(std::string_view name, const Referenzthema** thema = nullptr);

// The builtin theme whose table holds the name; null for a name that is no builtin.
const Referenzthema* thema_des_builtins(std::string_view name);

// The printed forms: an entry; a section of the language chapter; a chapter's entries (and the
// names still without one); a heading; the whole reference as `zebo reca -R` prints it.
std::string eintrag_text(const Eintrag& e);
std::string abschnitt_text(const Abschnitt& a);
std::string thema_text(const Referenzthema& t);
std::string ueberschrift_text(std::string_view titel);
std::string ganze_referenz();

}  // namespace zebo
