// The help of reca's extension for everyday text jobs ("zebo reca -X"): keyed tables, fields
// and regular expressions. The language's own help stays as it is.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// The single table of the extension help, printed for "zebo reca -X" and with no separate long
// form. Blank rows split it into groups: keyed tables, fields, RE2 patterns, text functions,
// output files, and a closing example that by its own text keeps only the first of repeated lines,
// because s[&]++ == 0 holds only the first time a line is counted. In source, <\\\\1> prints as
// <\\1> and each \" as one quote, so those rows look longer here but must print as wide as the
// rest.
constexpr const char* kRecaErweiterungTabelle[] = {
    kRegel,
    " | reca -X: Erweiterung fuer Textaufgaben (Tabellen, Felder, Muster, Text,    |",
    " | Ausgabedateien)                                                            |",
    " | Diese Namen sind eingebaut und keine Variablen.                            |",
    " |                                                                            |",
    " | t = tabelle 0;        Tabelle Text -> Wert; ein fehlender Schluessel       |",
    " |                       liest sich als 0 (oder der angegebene Wert)          |",
    " | t[&] += 1;  t[k]++    zaehlen; t[k] = w setzt; w: Zahl oder Text           |",
    " | len t                 Anzahl der Schluessel                                |",
    " | enthaelt(t, k)        1, wenn k gesetzt ist (auch: t enthaelt k)           |",
    " | entferne(t, k)        entfernt k; 1, wenn k gesetzt war                    |",
    " | k = schluessel t      die Schluessel als Svector, in der Reihenfolge, in   |",
    " |                       der sie zuerst gesetzt wurden                        |",
    " | schluessel(t, \"-w\")   ... nach den Werten absteigend (\"s\": Schluessel)     |",
    " | sortiere(v, \"z\")      Svector v ordnen: \"t\" Text, \"z\" Zahl, \"-\" abwaerts   |",
    " |                                                                            |",
    " | n = v felder &;       Felder der Zeile an Leerzeichen/Tabs nach v          |",
    " |                       (Svector), n ist ihre Anzahl; Zeilenende entfaellt   |",
    " | v felder(&, \";\")      Felder an jedem Vorkommen des Trenntextes            |",
    " | felder x              die Felder als neuer Svector                         |",
    " | v teile(&, \"[,;] *\")  Felder an jedem Treffer des Musters (leere zaehlen)  |",
    " |                                                                            |",
    " | Muster (RE2, Laufzeit linear in der Zeile; das Zeilenende sieht das        |",
    " | Muster nicht, $ ist das Zeilenende):                                       |",
    " | passt(x, m)           1, wenn m in x vorkommt (auch: x passt m)            |",
    " | v treffer(x, m)       erster Treffer und Gruppen nach v; 1, wenn gefunden  |",
    " | treffer(x, m)         Treffer und Gruppen als neuer Svector                |",
    " | ersetze(x, m, r)      jeden Treffer durch r ersetzt (\"<\\\\1>\": 1. Gruppe)   |",
    " |                                                                            |",
    " | gross x, klein x      x in Gross- / Kleinbuchstaben (auch UTF-8-Umlaute)   |",
    " | zahl x                die Zahl am Anfang von x (IZAHL oder FZAHL), sonst 0 |",
    " | format(f, a, b, ...)  Text nach Format f wie awks printf: %-8s %6.2f %d %x |",
    " |                                                                            |",
    " | schreibe(n, a, b)     a, b ans Ende der Datei n (beim ersten Mal geleert)  |",
    " | schliesse n           Datei n jetzt schliessen (sonst am Ende des Laufs)   |",
    " |                                                                            |",
    " | Beispiel: reca ein aus \"prolog s = tabelle 0; if (s[&]++ == 0) $ = &;\"     |",
    " |           // doppelte Zeilen entfernen                                     |",
    kRegel,
};

}  // namespace

// One part holds the whole help, frames included, so drucke_hilfe prints the array as it stands.
// hilfe.h declares only this short name for it, with no Help_ counterpart.
const HilfeTabelle help_reca_erweiterung{{kRecaErweiterungTabelle}};
// clang-format on

}  // namespace zebo
