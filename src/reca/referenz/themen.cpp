// The chapters of the reca reference in their order, and finding the entry of a name.
#include <span>
#include <string>
#include <string_view>

#include "reca/builtins/tabellen.h"
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The language's other names first, then the builtin themes in the order of the builtin table
// (reca/builtin_table.cpp).
constexpr Referenzthema kThemen[] = {
    {"schluesselworte", "Schluesselworte",
     Namensart::schluesselwort, nullptr, referenz_schluesselworte},
    {"konstanten", "Konstanten", Namensart::konstante, nullptr, referenz_konstanten},
    {"variablen", "Vordefinierte Variablen", Namensart::variable, nullptr, referenz_variablen},
    {"symbole", "Operatoren", Namensart::symbol, nullptr, referenz_symbole},
    {"arithmetik", "Arithmetik", Namensart::builtin, builtins_arithmetik, referenz_arithmetik},
    {"vergleich", "Bitweise Logik", Namensart::builtin, builtins_vergleich, referenz_vergleich},
    {"mathe", "Mathematik und Statistik", Namensart::builtin, builtins_mathe, referenz_mathe},
    {"konvertierung", "Konvertierung",
     Namensart::builtin, builtins_konvertierung, referenz_konvertierung},
    {"potenz", "Potenzen, Wurzeln, Logarithmen, Reste",
     Namensart::builtin, builtins_potenz, referenz_potenz},
    {"laenge", "Laengen und Summen", Namensart::builtin, builtins_laenge, referenz_laenge},
    {"format", "Formatierter Text, Muster, Zeilen",
     Namensart::builtin, builtins_format, referenz_format},
    {"kalender", "Kalender und Uhr", Namensart::builtin, builtins_kalender, referenz_kalender},
    {"vektor", "Vektoren, Texte und Zeiger", Namensart::builtin, builtins_vektor, referenz_vektor},
    {"datei", "Dateien, Umgebung und Prozesse", Namensart::builtin, builtins_datei, referenz_datei},
    {"url", "HTTPS-Abruf", Namensart::builtin, builtins_url, referenz_url},
    {"titel", "Titelaufnahmen und Nachladen", Namensart::builtin, builtins_titel, referenz_titel},
    {"svg", "SVG-Zeichnung", Namensart::builtin, builtins_svg, referenz_svg},
    {"melodie", "Melodien", Namensart::builtin, builtins_melodie, referenz_melodie},
    {"veko", "Verwandtschaftskoeffizienten", Namensart::builtin, builtins_veko, referenz_veko},
    {"zins", "Effektivzins", Namensart::builtin, builtins_zins, referenz_zins},
    {"logo", "Schildkroetengrafik und Gleisbau", Namensart::builtin, builtins_logo, referenz_logo},
    {"tabelle", "Erweiterung: Tabellen", Namensart::builtin, builtins_tabelle, referenz_tabelle},
    {"felder", "Erweiterung: Felder", Namensart::builtin, builtins_felder, referenz_felder},
    {"regex", "Erweiterung: Muster (regulaere Ausdruecke)",
     Namensart::builtin, builtins_regex, referenz_regex},
};

constexpr std::string_view kSatzzeichen[] = {"[", ";"};

}  // namespace

std::span<const Referenzthema> referenz_themen() { return kThemen; }

std::span<const std::string_view> referenz_satzzeichen() { return kSatzzeichen; }

bool dient(const Eintrag& e, std::string_view name) {
    if (e.name == name) return true;
    for (std::string_view rest = e.auch; !rest.empty();) {
        const size_t blank = rest.find(' ');
        if (rest.substr(0, blank) == name) return true;
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
    return false;
}

const Eintrag* finde_eintrag(std::string_view name, const Referenzthema** thema) {
    for (const Referenzthema& t : kThemen)
        for (const Eintrag& e : t.eintraege())
            if (dient(e, name)) {
                if (thema) *thema = &t;
                return &e;
            }
    return nullptr;
}

const Referenzthema* thema_des_builtins(std::string_view name) {
    for (const Referenzthema& t : kThemen)
        if (t.builtins)
            for (const Builtin& b : t.builtins())
                if (b.name == name) return &t;
    return nullptr;
}

}  // namespace zebo
