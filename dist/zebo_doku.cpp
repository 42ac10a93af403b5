// Writes the man page and the bash completion from the program's own tables, at build time, so
// that neither can drift from what `zebo -H` prints:
//   zebo_doku man ZIEL              the man page zebo.1 (from the help tables)
//   zebo_doku bash VORLAGE ZIEL     the completion: VORLAGE with @MODULE@ and @TYPEN@ replaced
//                                   by the module names and the values of "typ="
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/hilfe.h"
#include "frontend/kommandozeile.h"
#include "frontend/module_table.h"
#include "reca/referenz/referenz.h"

namespace {

using namespace zebo;

// A line's own text without the box around it: rule lines (dashes, or the double-line frame of
// some tables) give nothing, a text line loses its bars and trailing blanks. Lines of another
// shape are kept as they are.
bool ohne_rahmen(std::string_view zeile, std::string* text) {
    static constexpr std::string_view kBalken[] = {"|", "\u00ba"};
    static constexpr std::string_view kLinie[] = {"-", "\u00c9", "\u00cd", "\u00bb",
                                                  "\u00c8", "\u00bc", " "};
    std::string_view z = zeile;
    bool nur_linie = !z.empty();
    for (std::string_view r = z; !r.empty() && nur_linie;) {
        nur_linie = false;
        for (std::string_view l : kLinie)
            if (r.starts_with(l)) {
                r.remove_prefix(l.size());
                nur_linie = true;
                break;
            }
    }
    if (nur_linie) return false;
    while (!z.empty() && z.back() == ' ') z.remove_suffix(1);
    std::string_view innen = z;
    while (!innen.empty() && innen.front() == ' ') innen.remove_prefix(1);
    for (std::string_view b : kBalken)
        if (innen.size() >= 2 * b.size() && innen.starts_with(b) && innen.ends_with(b)) {
            innen.remove_prefix(b.size());
            innen.remove_suffix(b.size());
            if (innen.starts_with(' ')) innen.remove_prefix(1);
            while (!innen.empty() && innen.back() == ' ') innen.remove_suffix(1);
            *text = std::string(innen);
            return true;
        }
    *text = std::string(z);
    return true;
}

// Text for roff: backslashes and a leading dot or apostrophe escaped, every character beyond
// ASCII as a named Unicode glyph, so that the page is plain ASCII whatever the locale.
std::string roff(std::string_view s) {
    std::string r;
    if (!s.empty() && (s[0] == '.' || s[0] == '\'')) r = "\\&";
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\\') {
            r += "\\e";
            ++i;
        } else if (c == '-') {
            r += "\\-";
            ++i;
        } else if (c < 0x80) {
            r += static_cast<char>(c);
            ++i;
        } else {
            int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            unsigned cp = c & (0x3F >> n);
            for (int k = 1; k <= n && i + k < s.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\[u%04X]", cp);
            r += buf;
            i += static_cast<size_t>(n) + 1;
        }
    }
    return r;
}

// Appends wort to a list, after trenner unless the list is empty.
void haenge_an(std::string* liste, std::string_view trenner, std::string_view wort) {
    if (!liste->empty()) liste->append(trenner);
    liste->append(wort);
}

// A help table as a preformatted block of its text lines, indented by four columns only, so
// that its 76 columns fit into a terminal of 80.
void tabelle(std::ostream& o, const HilfeTabelle& t) {
    o << ".PP\n.nf\n.in 4n\n";
    for (std::string_view z : hilfe_zeilen(t)) {
        std::string text;
        if (ohne_rahmen(z, &text)) o << (text.empty() ? std::string("\\&") : roff(text)) << "\n";
    }
    o << ".fi\n.in\n";
}

// Text as zebo prints it, unfilled, indented by one column: the reca reference's lines are up
// to 78 wide.
void vorformatiert(std::ostream& o, std::string_view text) {
    o << ".PP\n.nf\n.in 1n\n";
    while (!text.empty()) {
        const size_t ende = std::min(text.find('\n'), text.size());
        const std::string_view zeile = text.substr(0, ende);
        o << (zeile.empty() ? std::string("\\&") : roff(zeile)) << "\n";
        text.remove_prefix(std::min(ende + 1, text.size()));
    }
    o << ".fi\n.in\n";
}

// The reca reference of `zebo reca -R`: a subsection for the language and one for each chapter
// of entries, from the same entries and in the same form.
void reca_referenz(std::ostream& o) {
    o << ".SH RECA-REFERENZ\n"
         "Die Sprache von reca und jeder ihrer Namen, wie\n"
         ".B zebo reca \\-R\n"
         "sie zeigt;\n"
         ".B zebo reca \\-R\n.I NAME\n"
         "zeigt den Eintrag eines Namens.\n";
    o << ".SS " << roff("Die Sprache reca") << "\n";
    for (const Abschnitt& a : referenz_sprache()) vorformatiert(o, abschnitt_text(a));
    for (const Referenzthema& t : referenz_themen()) {
        o << ".SS " << roff(t.titel) << "\n";
        vorformatiert(o, thema_text(t));
    }
}

// The program's short description: the parenthesised part of the general help's title line.
std::string beschreibung() {
    std::string_view titel = hilfe_zeilen(help_zebo)[1];
    size_t a = titel.find('('), e = titel.find(')');
    if (a == std::string_view::npos || e == std::string_view::npos || e < a) return "";
    return std::string(titel.substr(a + 1, e - a - 1));
}

struct Beispiel {
    const char* aufruf;
    const char* was;
};
constexpr Beispiel kBeispiele[] = {
    {"echo abc | zebo charcon stdin stdout ss=b=X", "ersetzt b durch X: aXc"},
    {"zebo charcon dos.txt unix.txt 'ss=\\r\\n=\\n'", "Zeilenenden CR LF nach LF"},
    {"zebo charcon latin1.txt utf8.txt typ=latin15_utf8", "Latin-1/-15 nach UTF-8"},
    {"zebo charcon io=datei.txt ss=a=A", "an Ort und Stelle"},
    {"zebo dos2utf alt.txt neu.txt", "Codepage 850 nach UTF-8"},
    {"zebo reca ein.txt aus.txt '$=ZNR,&;'", "Zeilen nummerieren"},
    {"zebo recsel ein.txt aus.txt 'ss=Mueller+Haus-Wagner'", "Zeilen selektieren"},
    {"zebo recsort ein.txt aus.txt 's=1,l=20,t=\\;;s=2,z,ab'", "nach zwei Feldern sortieren"},
    {"zebo titsel titel.txt aus.txt ss=4000=Verlag", "Titelaufnahmen selektieren"},
    {"zebo recvgl alt.txt stdout zwei=neu.txt", "zwei Dateien vergleichen"},
    {"zebo hexdump datei.bin stdout 'beg=0;len=64'", "Hexdump der ersten 64 Bytes"},
    {"ZEBO_MEM=2G zebo reca gross.txt aus.txt sf=programm.reca",
     "reca mit 2 GiB Speicherbudget"},
};

std::string handbuch() {
    std::ostringstream o;
    o << ".\\\" Written by zebo_doku from the help tables; do not edit.\n";
    o << ".TH ZEBO 1 \"\" \"zebo " << roff(versionstext()) << "\" \"Benutzerbefehle\"\n";
    o << ".nh\n";  // German words with English hyphenation patterns would break badly
    o << ".SH NAME\nzebo \\- " << roff(beschreibung()) << "\n";
    o << ".SH SYNOPSIS\n"
         ".B zebo\n.I modul eingabe ausgabe steuerung\n"
         ".RB [ // \n.IR kommentar ]\n.br\n"
         ".B zebo\n.I modul\n.BI ein= eingabe\n.BI aus= ausgabe\n"
         ".RB { ss= \\fISteuerString\\fR | sf= \\fISteuerFile\\fR }\n.br\n"
         ".B zebo\n.RB [ \\-h | \\-H | \\-\\-help | \\-\\-version ]\n.br\n"
         ".B zebo\n.I modul\n.RB [ \\-h | \\-H ]\n";
    o << ".SH DESCRIPTION\n";
    tabelle(o, Help_zebo);
    o << ".PP\n"
         ".B \\-\\-help\n"
         "zeigt diese ausfuehrliche Hilfe wie\n.BR \\-H ,\n"
         ".B \\-\\-version\n"
         "die Version von zebo.\n";

    o << ".SH MODULE\n"
         "Die ausfuehrliche Hilfe jedes Moduls, wie sie\n"
         ".B zebo\n.I modul\n.B \\-H\nzeigt.\n";
    auto tab = modul_tabelle();
    for (size_t i = 0; i < tab.size(); ++i) {
        bool schon = false;
        for (size_t k = 0; k < i; ++k) schon = schon || tab[k].eintritt == tab[i].eintritt;
        if (schon) continue;
        std::string namen;
        for (size_t k = i; k < tab.size(); ++k)
            if (tab[k].eintritt == tab[i].eintritt) haenge_an(&namen, ", ", tab[k].name);
        o << ".SS " << namen << "\n";
        if (&tab[i].lang != &Help_zebo) {
            tabelle(o, tab[i].lang);
        } else if (&tab[i].kurz != &help_zebo) {
            tabelle(o, tab[i].kurz);
        } else {
            o << "Ohne eigene Hilfe; siehe\n.BR DESCRIPTION .\n";
        }
    }

    o << ".SS reca \\-X\n"
         "Die Erweiterung von reca fuer Textaufgaben, wie sie\n"
         ".B zebo reca \\-X\n"
         "zeigt.\n";
    tabelle(o, help_reca_erweiterung);

    reca_referenz(o);

    o << ".SH ENVIRONMENT\n";
    for (const Umgebungsvariable& u : umgebungsvariablen())
        o << ".TP\n.B " << u.name << "\n" << roff(u.text) << "\n";

    o << ".SH EXIT STATUS\n"
         ".TP\n.B 0\nDas Modul war erfolgreich, oder eine Hilfe oder die Version wurde gezeigt.\n"
         ".TP\n.B 1\nEin Fehler der Kommandozeile, eine Datei, die sich nicht oeffnen oder "
         "schreiben liess, oder ein Fehler des Moduls; die Meldung steht auf der "
         "Standardfehlerausgabe. Ein gescheiterter Lauf laesst eine benannte Ausgabedatei, wie "
         "sie war (eine neue wird nicht angelegt, aus+= auf die alte Laenge gekuerzt), und auf "
         "der Standardausgabe, Geraeten und Pipes, was bis zum Fehler geschrieben war.\n"
         ".TP\n.B 2\\(en255\nDer Status, mit dem ein Modul endete.\n";

    o << ".SH EXAMPLES\n";
    for (const Beispiel& b : kBeispiele)
        o << ".TP\n.B " << roff(b.aufruf) << "\n" << roff(b.was) << "\n";
    return o.str();
}

std::string ersetze(std::string text, std::string_view platzhalter, const std::string& durch) {
    for (size_t p; (p = text.find(platzhalter)) != std::string::npos;)
        text.replace(p, platzhalter.size(), durch);
    return text;
}

std::string vervollstaendigung(const char* vorlage, bool* ok) {
    std::ifstream ein(vorlage, std::ios::binary);
    std::ostringstream text;
    *ok = ein.is_open() && (text << ein.rdbuf()) && !ein.bad();
    std::string module, typen;
    for (const Modul& m : modul_tabelle()) haenge_an(&module, " ", m.name);
    for (std::string_view t : typ_werte()) haenge_an(&typen, " ", t);
    return ersetze(ersetze(text.str(), "@MODULE@", module), "@TYPEN@", typen);
}

int schreibe(const char* ziel, const std::string& text) {
    FILE* f = std::fopen(ziel, "wb");
    if (!f) {
        std::fprintf(stderr, "zebo_doku: %s nicht anlegbar\n", ziel);
        return 1;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "zebo_doku: schreibfehler %s\n", ziel);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "man") == 0) return schreibe(argv[2], handbuch());
    if (argc == 4 && std::strcmp(argv[1], "bash") == 0) {
        bool ok = false;
        std::string text = vervollstaendigung(argv[2], &ok);
        if (!ok) {
            std::fprintf(stderr, "zebo_doku: %s nicht lesbar\n", argv[2]);
            return 1;
        }
        return schreibe(argv[3], text);
    }
    std::fprintf(stderr, "Aufruf: zebo_doku man ZIEL | zebo_doku bash VORLAGE ZIEL\n");
    return 1;
}
