// The positions of a reca program and the three lines that point at one.
#include "reca/fehlerort.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include "base/zeichenklasse.h"
#include "reca/namen.h"

namespace zebo {
namespace {

// A long line is shown as a window of this many characters around the column.
constexpr size_t kFenster = 120;
constexpr size_t kVorher = 60;

// The index just past the character at i: a UTF-8 sequence as one, any other byte alone (a
// program in another code page counts its bytes).
size_t naechstes_zeichen(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
    if (n > s.size() - i) return i + 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return i + 1;
    return i + n;
}

size_t zeichen_zahl(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i = naechstes_zeichen(s, i)) ++n;
    return n;
}

// The byte index where the character numbered `k` (from 0) of s begins, or s.size().
size_t byte_von(std::string_view s, size_t k) {
    size_t i = 0;
    for (; i < s.size() && k > 0; --k) i = naechstes_zeichen(s, i);
    return i;
}

}  // namespace

uint32_t Programmorte::quelle(std::string name, std::string_view text) {
    // The end of a text has a position too (a statement missing there is pointed at).
    if (text.size() >= static_cast<size_t>(kKeinOrt - frei_)) return kKeinOrt;
    const uint32_t anfang = frei_;
    frei_ += static_cast<uint32_t>(text.size()) + 1;
    quellen_.push_back({std::move(name), text, anfang});
    return anfang;
}

uint32_t Programmorte::quelle_behalten(std::string name, std::string text,
                                       std::string_view* gespeichert) {
    const std::string& t = behalten_.emplace_back(std::move(text));
    *gespeichert = t;
    return quelle(std::move(name), t);
}

const Programmorte::Quelle* Programmorte::finde(uint32_t ort) const {
    if (ort == kKeinOrt) return nullptr;
    auto it = std::upper_bound(quellen_.begin(), quellen_.end(), ort,
                               [](uint32_t o, const Quelle& q) { return o < q.anfang; });
    if (it == quellen_.begin()) return nullptr;
    --it;
    return ort - it->anfang <= it->text.size() ? &*it : nullptr;
}

void Programmorte::merke(uint32_t ort, std::string text) {
    if (ort_ != kKeinOrt || ort == kKeinOrt) return;
    ort_ = ort;
    text_ = std::move(text);
}

void Programmorte::ersetze(uint32_t ort, std::string text) {
    if (ort == kKeinOrt) return;
    ort_ = ort;
    text_ = std::move(text);
}

void Programmorte::merke_hinweis(uint32_t ort, std::string text) {
    if (hinweis_ort_ != kKeinOrt || ort == kKeinOrt) return;
    hinweis_ort_ = ort;
    hinweis_text_ = std::move(text);
}

void Programmorte::vergiss() {
    ort_ = hinweis_ort_ = kKeinOrt;
    text_.clear();
    hinweis_text_.clear();
}

void Programmorte::melde(std::ostream& aus, std::string_view vorsatz) {
    const bool hinweis = hinweis_ort_ != kKeinOrt;
    std::string text(vorsatz);
    text.append(hinweis ? hinweis_text_ : text_);
    schreibe(aus, hinweis ? hinweis_ort_ : ort_, text);
    vergiss();
}

Programmorte::Stelle Programmorte::stelle(uint32_t ort) const {
    const Quelle* q = finde(ort);
    if (!q) return {};
    const std::string_view vor = q->text.substr(0, ort - q->anfang);
    const size_t zeilenanfang = vor.rfind('\n') + 1;  // npos + 1 is 0
    return {static_cast<size_t>(std::count(vor.begin(), vor.end(), '\n')) + 1,
            zeichen_zahl(vor.substr(zeilenanfang)) + 1};
}

void Programmorte::schreibe(std::ostream& aus, uint32_t ort, std::string_view text) const {
    const Quelle* q = finde(ort);
    if (!q) return;
    const size_t pos = ort - q->anfang;
    const std::string_view t = q->text;
    const size_t anfang = t.substr(0, pos).rfind('\n') + 1;
    size_t ende = t.find('\n', pos);
    if (ende == std::string_view::npos) ende = t.size();
    if (ende > anfang && t[ende - 1] == '\r') --ende;
    const std::string_view zeile = t.substr(anfang, ende - anfang);
    const Stelle s = stelle(ort);
    aus << q->name << ':' << s.zeile << ':' << s.spalte << ": " << text << '\n';

    // The line, or a window of it around the column; the caret line repeats its tabs, so the
    // caret stands under the column whatever width a tab shows with.
    const size_t spalte = s.spalte - 1;
    const size_t laenge = zeichen_zahl(zeile);
    size_t von = 0, bis = laenge;
    if (laenge > kFenster + kVorher) {
        von = spalte > kVorher ? spalte - kVorher : 0;
        bis = std::min(laenge, von + kFenster);
        von = std::min(von, bis - kFenster);  // near the end the window shows the line's end
    }
    const size_t b_von = byte_von(zeile, von);
    const size_t b_bis = b_von + byte_von(zeile.substr(b_von), bis - von);
    std::string zeilen;
    if (von > 0) zeilen += "...";
    zeilen.append(zeile.substr(b_von, b_bis - b_von));
    if (bis < laenge) zeilen += "...";
    zeilen += '\n';
    if (von > 0) zeilen += "   ";
    const size_t b_pos = std::min(pos - anfang, zeile.size());
    for (size_t i = b_von; i < b_pos; i = naechstes_zeichen(zeile, i))
        zeilen += zeile[i] == '\t' ? '\t' : ' ';
    zeilen += "^\n";
    aus << zeilen;
}

std::string_view Programmorte::token(uint32_t ort) const {
    const Quelle* q = finde(ort);
    if (!q) return {};
    const std::string_view rest = q->text.substr(ort - q->anfang);
    if (rest.empty()) return {};
    const char c = rest[0];
    if (ist_leerraum(c)) return {};  // no token begins with a blank (the end of a program)
    size_t n = 1;
    if (ist_buchstabe(c)) {
        while (n < rest.size() && (ist_buchstabe(rest[n]) || ist_ziffer(rest[n]) || rest[n] == '_'))
            ++n;
    } else if (ist_ziffer(c)) {
        // A prefixed number has letters among its digits (0x1F); another one has a point.
        const bool praefix =
            c == '0' && rest.size() > 1 && std::strchr("ibozdx", rest[1]) && rest[1] != '\0';
        while (n < rest.size() && (ist_ziffer(rest[n]) || rest[n] == '_' || rest[n] == '.' ||
                                   (praefix && ist_buchstabe(rest[n]))))
            ++n;
        // An exponent: e or E, a sign perhaps, digits.
        size_t e = n + 1;
        if (e < rest.size() && (rest[e] == '+' || rest[e] == '-')) ++e;
        if (!praefix && n < rest.size() && (rest[n] == 'e' || rest[n] == 'E') && e < rest.size() &&
            ist_ziffer(rest[e])) {
            n = e;
            while (n < rest.size() && (ist_ziffer(rest[n]) || rest[n] == '_')) ++n;
        }
    } else if (c == '"' || c == '\'') {
        const size_t zu = rest.find(c, 1);
        n = std::min(
            {zu == std::string_view::npos ? rest.size() : zu + 1, rest.size(), size_t{24}});
    } else if (c == '$') {
        n = rest.size() > 1 && rest[1] == '$' ? 2 : 1;
    } else if (c == '&') {
        n = rest.size() > 1 && ist_ziffer(rest[1]) ? 2 : 1;
    } else {
        for (std::string_view s : reca_symbole()) {
            if (rest.substr(0, s.size()) == s) {
                n = s.size();
                break;
            }
        }
        if (n == 1) n = naechstes_zeichen(rest, 0);
    }
    return rest.substr(0, n);
}

std::string_view Programmorte::text_von(uint32_t ort) const {
    const Quelle* q = finde(ort);
    return q ? q->text : std::string_view();
}

const char* awk_hinweis(std::string_view wort) {
    struct Hinweis {
        std::string_view wort;
        const char* text;
    };
    // clang-format off
    static constexpr Hinweis kHinweise[] = {
        {"toupper", "toupper gibt es in reca nicht; Byte fuer Byte: for (i = 0; i < len t; i++) "
                    "if (t[i] >= \"a\" && t[i] <= \"z\") t[i] = t[i] - 32;"},
        {"tolower", "tolower gibt es in reca nicht; Byte fuer Byte: for (i = 0; i < len t; i++) "
                    "if (t[i] >= \"A\" && t[i] <= \"Z\") t[i] = t[i] + 32;"},
        {"gsub",    "gsub heisst in reca ersetze und ersetzt jeden Treffer: "
                    "t = ersetze(t, \"muster\", \"neu\");"},
        {"sub",     "sub gibt es in reca nicht; nur den ersten Treffer ersetzt "
                    "t = ersetze(t, \"^(.*?)muster\", \"\\\\1neu\");"},
        {"match",   "match heisst in reca passt: passt(t, \"muster\") ist 1 bei einem Treffer; "
                    "treffer(t, \"muster\") gibt den Treffer und seine Gruppen"},
        {"length",  "length heisst in reca len: len t (len & zaehlt das Zeilenende mit)"},
        {"print",   "print gibt es in reca nicht; $ = x, \"\\n\"; schreibt x und ein Zeilenende "
                    "in die Ausgabe"},
        {"printf",  "printf formatiert in reca genau einen Wert und nimmt keine Liste: "
                    "$ = \"%5lld\" printf n, \"\\n\";"},
        {"while",   "while gibt es in reca nicht; die Schleife heisst for (; bedingung; ) "
                    "anweisung"},
        {"exit",    "exit gibt es in reca nicht; return; beendet die Eingabeschleife (der "
                    "epilog laeuft noch), return n; mit dem Status n"},
        {"NR",      "NR gibt es in reca nicht; ZNR zaehlt die Zeilen ab 0, NR ist ZNR + 1"},
        {"NF",      "NF gibt es in reca nicht; n = v felder &; zerlegt die Zeile in Felder, n ist "
                    "ihre Zahl"},
        {"$0",      "$0 gibt es in reca nicht; & ist die Zeile (mit ihrem Zeilenende), $ ist die "
                    "Ausgabe"},
        {"$1",      "$1 gibt es in reca nicht; v felder &; zerlegt die Zeile in Felder, v[0] ist "
                    "das erste"},
        {"/",       "/muster/ gibt es in reca nicht; passt(&, \"muster\") ist 1, wenn die Zeile "
                    "passt"},
    };
    // clang-format on
    for (const Hinweis& h : kHinweise)
        if (h.wort == wort) return h.text;
    return nullptr;
}

std::string gemeint(std::string_view name, std::span<const std::string_view> eigene) {
    // A name of one or two characters is a step away from too many others.
    if (name.size() < 3) return {};
    // Names only: an operator symbol is never what a name was meant to be.
    std::vector<std::string_view> kandidaten;
    for (const Sprachname& s : sprachnamen())
        if (ist_buchstabe(s.name[0])) kandidaten.push_back(s.name);
    for (std::string_view e : eigene)
        if (!e.empty() && ist_buchstabe(e[0])) kandidaten.push_back(e);
    const std::vector<std::string_view> n = naechste_namen(name, kandidaten);
    if (n.empty()) return {};
    std::string t = "gemeint: ";
    for (size_t i = 0; i < n.size(); ++i) {
        if (i > 0) t += i + 1 == n.size() ? " oder " : ", ";
        t += n[i];
    }
    t += '?';
    return t;
}

}  // namespace zebo
