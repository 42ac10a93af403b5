// The builtin names of the reca language: one table, name -> handler -> selector. The lexer
// resolves a name here once and the parse tree keeps the handler, so evaluation never looks a
// name up again.
//
// How to add a builtin: declare its handler in reca/handler_liste.h (ZEBO_FERTIG, under its
// theme's heading), write it in the theme's file under reca/builtins/, and add its row under
// the same heading here. A handler checks its operands with Reca::operanden and
// Reca::operand (or evaluates them with Reca::wert), sets the result in `ergebnis` through
// its setters (setze_izahl, setze_text, ...) and returns 0, or returns
// melde(meldungen, kQuelle, nr, text) after a message.
#include <string_view>

#include "base/meldung.h"
#include "reca/reca.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/reca";

// clang-format off
const Builtin kBuiltins[] = {
    // builtins/arithmetik.cpp: sums of lists
    {"add",           &Reca::add,             0},
    // builtins/vergleich.cpp: the bitwise functions
    {"bl_0",          &Reca::bl,              0},
    {"bl_1",          &Reca::bl,              1},
    {"bl_2",          &Reca::bl,              2},
    {"bl_3",          &Reca::bl,              3},
    {"bl_4",          &Reca::bl,              4},
    {"bl_5",          &Reca::bl,              5},
    {"bl_6",          &Reca::bl,              6},
    {"bl_7",          &Reca::bl,              7},
    {"bl_8",          &Reca::bl,              8},
    {"bl_9",          &Reca::bl,              9},
    {"bl_a",          &Reca::bl,             10},
    {"bl_10",         &Reca::bl,             10},
    {"bl_b",          &Reca::bl,             11},
    {"bl_11",         &Reca::bl,             11},
    {"bl_c",          &Reca::bl,             12},
    {"bl_12",         &Reca::bl,             12},
    {"bl_d",          &Reca::bl,             13},
    {"bl_13",         &Reca::bl,             13},
    {"bl_e",          &Reca::bl,             14},
    {"bl_14",         &Reca::bl,             14},
    {"bl_f",          &Reca::bl,             15},
    {"bl_15",         &Reca::bl,             15},
    {"not",           &Reca::not_,            0},
    {"and",           &Reca::bl,              1},
    {"nand",          &Reca::bl,             14},
    {"or",            &Reca::bl,              7},
    {"nor",           &Reca::bl,              8},
    {"xor",           &Reca::bl,              6},
    {"nxor",          &Reca::bl,              9},
    // builtins/mathe.cpp: trigonometric and exponential functions, binomials, ggt, correlation, random numbers
    {"sin",           &Reca::trigon,          0},
    {"cos",           &Reca::trigon,          1},
    {"tan",           &Reca::trigon,          2},
    {"asin",          &Reca::trigon,          3},
    {"acos",          &Reca::trigon,          4},
    {"atan",          &Reca::trigon,          5},
    {"ld",            &Reca::trigon,          6},
    {"lg",            &Reca::trigon,          7},
    {"ln",            &Reca::trigon,          8},
    {"exp",           &Reca::trigon,          9},
    {"sqrt",          &Reca::trigon,         10},
    {"ggt",           &Reca::ggt,             0},
    {"bino",          &Reca::bino,            0},
    {"biko",          &Reca::biko,            0},
    {"korrel",        &Reca::korrel,          0},
    {"srand",         &Reca::srand_,          0},
    {"rand",          &Reca::rand_,           0},
    // builtins/konvertierung.cpp: type names, number bases, integer widths, byte swaps, UTF-8, roman numerals
    {"typeofall",     &Reca::typeofall,       0},
    {"typeof",        &Reca::typeof_,         0},
    {"hex",           &Reca::hex_,            0},
    {"oct",           &Reca::oct_,            0},
    {"bin",           &Reca::bin_,            0},
    {"dec",           &Reca::dec_,            0},
    {"roem",          &Reca::roem,            0},
    {"utf8",          &Reca::utf8,            0},
    {"int",           &Reca::int_,            0},
    {"float",         &Reca::float_,          0},
    {"zaehler",       &Reca::zaehler,         0},
    {"nenner",        &Reca::nenner,          0},
    {"float32",       &Reca::float32,         0},
    {"int8",          &Reca::int8,            0},
    {"int16",         &Reca::int16,           0},
    {"int32",         &Reca::int32,           0},
    {"swap16",        &Reca::swap16_,         0},
    {"swap32",        &Reca::swap32_,         0},
    // builtins/potenz.cpp: powers, roots, logarithms and remainders (also the operators ** and ^)
    {"hoch",          &Reca::hoch,            0},
    {"tief",          &Reca::hoch,            1},
    {"potenz",        &Reca::potenz,          0},
    {"wurzel",        &Reca::wurzel,          0},
    {"pow",           &Reca::pow_,            0},
    {"log",           &Reca::log_,            0},
    {"mod",           &Reca::mod_,            0},
    {"abs",           &Reca::abs_,            0},
    // builtins/laenge.cpp: lengths and sums
    {"summe",         &Reca::summe,           0},
    {"len",           &Reca::len,             0},
    // builtins/format.cpp: formatted text
    {"printf",        &Reca::printf_,         0},
    {"scanf",         &Reca::scanf_,          0},
    {"next",          &Reca::next,            0},
    {"split",         &Reca::split,           0},
    // builtins/kalender.cpp: calendar and clock
    {"datum",         &Reca::datum,           0},
    {"cent",          &Reca::cent,            0},
    {"wochentag",     &Reca::wochentag,       0},
    {"tag",           &Reca::tag,             0},
    {"uhr",           &Reca::uhr,             0},
    {"clock",         &Reca::clock_,          0},
    // builtins/vektor.cpp: vectors, strings and cells
    {"Bvector",       &Reca::Vector,          0},
    {"Ivector",       &Reca::Vector,          1},
    {"Fvector",       &Reca::Vector,          2},
    {"Rvector",       &Reca::Vector,          3},
    {"Svector",       &Reca::Vector,          4},
    {"Izahlptr",      &Reca::Izahlptr,        0},
    {"Intptr",        &Reca::Izahlptr,        0},
    {"Textptr",       &Reca::Textptr,         0},
    {"push_back",     &Reca::push_back_,      0},
    {"clear",         &Reca::clear_,          0},
    {"substr",        &Reca::substr_,         0},
    {"find",          &Reca::find_,           0},
    {"erase",         &Reca::erase_,          0},
    {"append",        &Reca::append_,         0},
    {"resize",        &Reca::resize_,         0},
    {"String",        &Reca::String,          0},
    // builtins/datei.cpp: files, environment and processes
    {"putfile",       &Reca::putfile,         0},
    {"getfile",       &Reca::getfile,         0},
    {"agetfile",      &Reca::agetfile,        0},
    {"getenv",        &Reca::getenv_,         0},
    {"putenv",        &Reca::putenv_,         0},
    {"getta",         &Reca::getta,           0},
    {"Rdir",          &Reca::rdir,            0},
    {"read",          &Reca::read_,           0},
    {"delete",        &Reca::delete_,         0},
    {"system",        &Reca::system_,         0},
    {"sommer",        &Reca::sommer,          0},
    // builtins/url.cpp: HTTPS fetch
    {"geturl",        &Reca::geturl_,         0},
    {"ageturl",       &Reca::ageturl,         0},
    // builtins/titel.cpp: title access and keyed lines
    {"titel",         &Reca::titel,           0},
    {"Nl",            &Reca::Nl_,             0},
    {"nldat",         &Reca::nldat_init,      0},
    {"nl",            &Reca::nachladen,       0},
    // builtins/svg.cpp: SVG drawing
    {"svg_open",      &Reca::svg_open,        0},
    {"svg_close",     &Reca::svg_close,       0},
    {"svg_kreuz",     &Reca::svg_kreuz,       0},
    {"svg_punkt",     &Reca::svg_punkt,       0},
    {"svg_strecke",   &Reca::svg_strecke,     0},
    {"svg_gerade",    &Reca::svg_gerade,      0},
    {"svg_rechteck",  &Reca::svg_rechteck,    0},
    {"svg_polygon",   &Reca::svg_polygon,     0},
    {"svg_winkel",    &Reca::svg_winkel,      0},
    {"svg_bogen",     &Reca::svg_bogen,       0},
    {"svg_kreis",     &Reca::svg_kreis,       0},
    {"svg_kurve",     &Reca::svg_kurve,       0},
    {"svg_fieber",    &Reca::svg_fieber,      0},
    {"svg_text",      &Reca::svg_text,        0},
    // builtins/melodie.cpp: melodies
    {"melodie",       &Reca::melodie,         0},
    {"melodie1",      &Reca::melodie1,        0},
    // builtins/veko.cpp: kinship coefficients
    {"Veko",          &Reca::VEko,            0},
    {"veko",          &Reca::veko,            0},
    {"vkinit",        &Reca::vkinit,          0},
    {"vkname",        &Reca::vkname,          0},
    // builtins/zins.cpp: interest rate
    {"zins",          &Reca::zins,            0},
    // builtins/logo.cpp: turtle graphics and track building
    {"sign",          &Reca::sign,            0},
    {"logo_start",    &Reca::logo_start,      0},
    {"logo_strecke",  &Reca::logo_strecke,    0},
    {"logo_bogen",    &Reca::logo_bogen,      0},
    {"gleisbau",      &Reca::gleisbau,        0},
};
// clang-format on

}  // namespace

const Builtin* finde_builtin(std::string_view name) {
    for (const Builtin& b : kBuiltins)
        if (b.name == name) return &b;
    return nullptr;
}

std::string_view builtin_name(Handler oper, int64_t selektor) {
    for (const Builtin& b : kBuiltins)
        if (b.oper == oper && b.selektor == selektor) return b.name;
    for (const Builtin& b : kBuiltins)
        if (b.oper == oper) return b.name;
    return "?";
}

// Builtins whose handlers come with a later version of the interpreter.
int Reca::noch_nicht(Handler h, int64_t selektor) {
    std::string text = " builtin ";
    text += builtin_name(h, selektor);
    text += " ist in dieser Version noch nicht verfuegbar\n";
    return melde(meldungen, kQuelle, 7001, text);
}

#define ZEBO_FERTIG(f)
#define ZEBO_AUSSTEHEND(f) \
    int Reca::f(Term*, Term*, Wert* e) { return noch_nicht(&Reca::f, e->izahl); }
#include "reca/handler_liste.h"
#undef ZEBO_AUSSTEHEND
#undef ZEBO_FERTIG

}  // namespace zebo
