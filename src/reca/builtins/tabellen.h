// The builtin tables of the theme files under reca/builtins/, joined by builtin_table.cpp,
// and the operators that the lexer's symbol table and the parser name directly.
#pragma once

#include <span>

#include "reca/reca.h"

namespace zebo {

// One table per theme file; each file ends in its own.
std::span<const Builtin> builtins_arithmetik();
std::span<const Builtin> builtins_vergleich();
std::span<const Builtin> builtins_mathe();
std::span<const Builtin> builtins_konvertierung();
std::span<const Builtin> builtins_potenz();
std::span<const Builtin> builtins_laenge();
std::span<const Builtin> builtins_format();
std::span<const Builtin> builtins_kalender();
std::span<const Builtin> builtins_vektor();
std::span<const Builtin> builtins_datei();
std::span<const Builtin> builtins_url();
std::span<const Builtin> builtins_titel();
std::span<const Builtin> builtins_svg();
std::span<const Builtin> builtins_melodie();
std::span<const Builtin> builtins_veko();
std::span<const Builtin> builtins_zins();
std::span<const Builtin> builtins_logo();

// Operators written as symbols (builtins/zuweisung.cpp, vergleich.cpp, arithmetik.cpp,
// potenz.cpp) and the builtins the parser treats apart (indexing, scanf with its pattern).
int zuweisung(Reca& reca, Term* links, Term* rechts, Wert* e);
int indizierung(Reca& reca, Term* links, Term* rechts, Wert* e);
int incr(Reca& reca, Term* links, Term* rechts, Wert* e);
int gleich(Reca& reca, Term* links, Term* rechts, Wert* e);
int ungleich(Reca& reca, Term* links, Term* rechts, Wert* e);
int kleiner(Reca& reca, Term* links, Term* rechts, Wert* e);
int kl_gl(Reca& reca, Term* links, Term* rechts, Wert* e);
int groesser(Reca& reca, Term* links, Term* rechts, Wert* e);
int gr_gl(Reca& reca, Term* links, Term* rechts, Wert* e);
int und(Reca& reca, Term* links, Term* rechts, Wert* e);
int oder(Reca& reca, Term* links, Term* rechts, Wert* e);
int nicht(Reca& reca, Term* links, Term* rechts, Wert* e);
int plus(Reca& reca, Term* links, Term* rechts, Wert* e);
int mal(Reca& reca, Term* links, Term* rechts, Wert* e);
int hoch(Reca& reca, Term* links, Term* rechts, Wert* e);
int scanf_(Reca& reca, Term* links, Term* rechts, Wert* e);
// At the end of a program: a drawing still open is lost, which is said (builtins/svg.cpp); 1
// then, else 0.
int zeichnung_am_ende(Reca& reca);
// The track builder, which "+=" and "-=" hand a track to (builtins/logo.cpp).
int gleisbau(Reca& reca, Term* links, Term* rechts, Wert* e);

}  // namespace zebo
