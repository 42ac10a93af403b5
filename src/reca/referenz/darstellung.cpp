// The printed form of the reca reference: an entry as a block of labelled fields, a section of
// the language chapter, and the whole reference as `zebo reca -R` prints it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The column where a field's text starts: two blanks, the label, blanks.
constexpr size_t kFeldspalte = 14;

// Calls f for each line of the text (the text has no line end after its last line).
template <typename F>
void je_zeile(std::string_view text, F f) {
    while (true) {
        const size_t ende = text.find('\n');
        f(text.substr(0, ende));
        if (ende == std::string_view::npos) return;
        text.remove_prefix(ende + 1);
    }
}

void einruecken(std::string* aus, size_t n) { aus->append(n, ' '); }

// A line of at most `breite` characters, or the line broken at blanks into such lines. The
// lines it goes on in stand under its second column (the text after its last run of two or
// more blanks in its first two fifths, as in "NAME      what it does"), else `haengend` further in
// than the line. A word longer than the width stays whole.
std::string umbrochen(std::string_view zeile, size_t breite, size_t haengend) {
    const size_t einzug = std::min(zeile.find_first_not_of(' '), zeile.size());
    size_t weiter = einzug + haengend;
    for (size_t luecke = zeile.find("  ", einzug); luecke != std::string_view::npos;
         luecke = zeile.find("  ", luecke)) {
        const size_t spalte = zeile.find_first_not_of(' ', luecke);
        if (spalte == std::string_view::npos || spalte > breite * 2 / 5) break;
        weiter = spalte;
        luecke = spalte;
    }
    const size_t weiter_breite = breite > weiter ? breite - weiter : 1;
    size_t frueheste = einzug + 1;  // no break inside the indentation
    std::string r;
    while (zeile.size() > breite) {
        size_t bruch = zeile.rfind(' ', breite);
        if (bruch == std::string_view::npos || bruch < frueheste) bruch = zeile.find(' ', breite);
        if (bruch == std::string_view::npos) break;
        const size_t naechstes = zeile.find_first_not_of(' ', bruch);
        // Blanks before the break go; the line itself ends at its last word.
        size_t ende = bruch;
        while (ende > 0 && zeile[ende - 1] == ' ') --ende;
        r.append(zeile.substr(0, ende));
        if (naechstes == std::string_view::npos) return r;
        r.push_back('\n');
        r.append(weiter, ' ');
        zeile.remove_prefix(naechstes);
        breite = weiter_breite;
        frueheste = 1;
    }
    return r.append(zeile);
}

// "  Label:" and its text, each further line under the first, long lines broken.
void feld(std::string* aus, std::string_view label, std::string_view text, bool brechen = true) {
    if (text.empty()) return;
    bool erste = true;
    je_zeile(text, [&](std::string_view zeile) {
        const std::string teil = brechen ? umbrochen(zeile, kZeilenbreite, 2) : std::string(zeile);
        je_zeile(teil, [&](std::string_view z) {
            if (erste) {
                aus->append("  ").append(label).append(":");
                einruecken(aus, kFeldspalte - 3 - label.size());
                erste = false;
            } else {
                einruecken(aus, kFeldspalte);
            }
            aus->append(z).push_back('\n');
        });
    });
}

// Bytes a terminal would not show as they are, written as escapes: tab as \t, carriage return
// as \r, others as \xHH.
std::string sichtbar(std::string_view s) {
    std::string r;
    for (char c : s) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '\n' || (b >= 0x20 && b < 0x7f)) {
            r.push_back(c);
        } else if (c == '\t') {
            r.append("\\t");
        } else if (c == '\r') {
            r.append("\\r");
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            r.append(hex);
        }
    }
    return r;
}

// Lines of input or output: without their last line end; a text that lacks one says so.
std::string zeilen_text(std::string_view s) {
    if (s.empty()) return "(keine)";
    std::string r = sichtbar(s);
    if (r.back() == '\n') r.pop_back();
    else r.append("\n(ohne Zeilenende)");
    return r;
}

void beispiel(std::string* aus, const Beispiel& b) {
    if (b.programm.empty()) return;
    // Programs, files and output stand as they are, unbroken.
    feld(aus, "Beispiel", b.programm, false);
    feld(aus, "Parameter", b.parameter, false);
    if (!b.datei.empty())
        feld(aus, "Datei", std::string(b.datei) + ":\n" + zeilen_text(b.datei_inhalt), false);
    if (!b.eingabe.empty()) feld(aus, "Eingabe", zeilen_text(b.eingabe), false);
    feld(aus, "Ausgabe", zeilen_text(b.ausgabe), false);
    if (!b.meldung.empty()) feld(aus, "Meldung", zeilen_text(b.meldung), false);
    if (b.status != 0) feld(aus, "Status", std::to_string(b.status));
}

}  // namespace

std::string eintrag_text(const Eintrag& e) {
    std::string aus(e.name);
    if (!e.kurz.empty()) aus.append("  -  ").append(e.kurz);
    aus.push_back('\n');
    if (!e.auch.empty())
        feld(&aus, "Namen", std::string(e.name) + " " + std::string(e.auch));
    feld(&aus, "Formen", e.formen);
    feld(&aus, "Operanden", e.operanden);
    feld(&aus, "Ergebnis", e.ergebnis);
    feld(&aus, "Meldungen", e.meldungen);
    feld(&aus, "Hinweis", e.hinweis);
    for (const Beispiel& b : e.beispiele) beispiel(&aus, b);
    return aus;
}

std::string abschnitt_text(const Abschnitt& a) {
    std::string aus(a.titel);
    aus.push_back('\n');
    aus.append(a.titel.size(), '-').push_back('\n');
    je_zeile(a.text, [&](std::string_view zeile) {
        je_zeile(umbrochen(zeile, kZeilenbreite + kFeldspalte - 2, 0), [&](std::string_view z) {
            if (!z.empty()) einruecken(&aus, 2);
            aus.append(z).push_back('\n');
        });
    });
    for (const Beispiel& b : a.beispiele) beispiel(&aus, b);
    return aus;
}

std::string ueberschrift_text(std::string_view titel) {
    std::string aus(titel);
    aus.push_back('\n');
    aus.append(titel.size(), '=').push_back('\n');
    return aus;
}

std::string thema_text(const Referenzthema& t) {
    std::string aus;
    for (const Eintrag& e : t.eintraege()) {
        if (!aus.empty()) aus.push_back('\n');
        aus.append(eintrag_text(e));
    }
    return aus;
}

std::string ganze_referenz() {
    std::string aus = ueberschrift_text("Die Sprache reca");
    for (const Abschnitt& a : referenz_sprache()) aus.append("\n").append(abschnitt_text(a));
    for (const Referenzthema& t : referenz_themen())
        aus.append("\n\n").append(ueberschrift_text(t.titel)).append("\n").append(thema_text(t));
    return aus;
}

}  // namespace zebo
