// The one table of modules: name -> code -> entry -> help -> run-frame flags.
//
// How to add a module: write its entry `int name(Argumente*)` in src/modules/<name>.cpp,
// declare it in src/modules/module.h, give it a code in `Modulcode` (src/base/argumente.h),
// put its help tables into src/frontend/, and add its row below and to the README's table of
// modules. The reca interpreter's entry is declared beside its class in src/reca/modul.h.
// Give it LIEST_ZWEIMAL when it reads its input twice, so that a pipe is spooled to a
// temporary file before the call.
#include "frontend/module_table.h"

#include "frontend/hilfe.h"
#include "modules/module.h"
#include "reca/modul.h"

namespace zebo {
namespace {

// clang-format off
constexpr Modul kModule[] = {
    {"reca",    RECA,    reca,             help_reca,     Help_reca,     KEINE_FLAGS},
    {"recapis", RECA,    reca,             help_reca,     Help_reca,     KEINE_FLAGS},
    {"recsort", RECSORT, recsort,          help_recsort,  Help_recsort,  KEINE_FLAGS},
    {"titsort", TITSORT, titsort,          help_titsort,  Help_titsort,  KEINE_FLAGS},
    {"recsel",  RECSEL,  recsel,           help_recsel,   Help_recsel,   KEINE_FLAGS},
    {"titsel",  TITSEL,  titsel,           help_titsel,   Help_titsel,   KEINE_FLAGS},
    {"reccon",  RECCON,  reccon,           help_reccon,   Help_reccon,   KEINE_FLAGS},
    {"muscon",  MUSCON,  muscon,           help_muscon,   Help_muscon,   KEINE_FLAGS},
    {"charcon", CHARCON, charcon,          help_charcon,  Help_charcon,  KEINE_FLAGS},
    {"addsub",  ADDSUB,  addsub,           help_addsub,   Help_addsub,   KEINE_FLAGS},
    {"charsta", CHARSTA, charsta,          help_charsta,  Help_charsta,  KEINE_FLAGS},
    {"utfsta",  UTFSTA,  utfsta,           help_utfsta,   Help_utfsta,   KEINE_FLAGS},
    {"recsta",  RECSTA,  recsta,           help_recsta,   Help_recsta,   KEINE_FLAGS},
    {"katsta",  KATSTA,  katsta,           help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"wortsta", WORTSTA, wortsta,          help_wortsta,  Help_wortsta,  KEINE_FLAGS},
    {"hexdump", HEXDUMP, hexdump,          help_hexdump,  Help_hexdump,  KEINE_FLAGS},
    {"dos2win", DOS2WIN, dos2win,          help_charcon,  Help_zebo,     KEINE_FLAGS},
    {"win2dos", WIN2DOS, win2dos,          help_charcon,  Help_zebo,     KEINE_FLAGS},
    {"trim",    TRIM,    trim,             help_charcon,  Help_zebo,     KEINE_FLAGS},
    {"utf2dos", UTF2DOS, utf2dos,          help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"dos2utf", DOS2UTF, dos2utf,          help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"utf2win", UTF2WIN, utf2win,          help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"win2utf", WIN2UTF, win2utf,          help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"utf2iso", UTF2ISO, utf2iso,          help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"iso2utf", ISO2UTF, iso2utf,          help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"wortvgl", WORTVGL, wortvgl,          help_wortvgl,  Help_wortvgl,  KEINE_FLAGS},
    {"recvgl",  RECVGL,  recvgl,           help_recvgl,   Help_recvgl,   KEINE_FLAGS},
    // Names the general help shows for modules of other names: extra rows, same code.
    {"ansi2utf", WIN2UTF, win2utf,         help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"utf2ansi", UTF2WIN, utf2win,         help_zebo,     Help_zebo,     KEINE_FLAGS},
    {"utf8sta", UTFSTA,  utfsta,           help_utfsta,   Help_utfsta,   KEINE_FLAGS},
};
// clang-format on

}  // namespace

std::span<const Modul> modul_tabelle() { return kModule; }

const Modul* finde_modul(std::string_view name) {
    for (const Modul& m : kModule)
        if (m.name == name) return &m;
    return nullptr;
}

const Modul* finde_modul(Modulcode code) {
    for (const Modul& m : kModule)
        if (m.code == code) return &m;
    return nullptr;
}

}  // namespace zebo
