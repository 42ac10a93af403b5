// Error reporting: a message is a source tag, the number of the check site and a German text,
// written into the run's message stream. Check sites return what `melde` returns. The closing
// counts go into the same stream through `melde_zaehlung`.
//
// Each file keeps its messages as data: a table of {number, text} rows under the file's source
// tag, and a site names its row by number, checked when compiling:
//   constexpr Meldetext kEscapesTexte[] = {{116, "backslash am ende\n"}, ...};
//   extern constexpr Meldungstabelle kEscapesMeldungen{"src/up", kEscapesTexte};
//   return melde(m, kEscapesMeldungen[116]);
// A "{}" in a text is a value the site supplies, in order: melde(m, kT[430], alt) writes the
// text with `alt` in place of its "{}". tests/unit/meldungsnummern_test.cpp walks every table.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <source_location>
#include <span>
#include <streambuf>
#include <string_view>

namespace zebo {

// Writes tag, number and text to `m` and returns 1. The form of the files not yet converted
// to a table (the interpreter's); a converted file writes through its table, below.
inline int melde(std::ostream* m, std::string_view quelle, int nr, std::string_view text) {
    if (m) *m << quelle << nr << text;
    return 1;
}

// One row of a file's table: the number of the check site and its text.
struct Meldetext {
    int nr;
    std::string_view text;
};

// How many values a text takes: its "{}".
constexpr size_t platzhalter(std::string_view text) {
    size_t n = 0;
    for (size_t p = text.find("{}"); p != std::string_view::npos; p = text.find("{}", p + 2)) ++n;
    return n;
}

// The first number that stands in two rows, or 0.
constexpr int doppelte_nummer(std::span<const Meldetext> texte) {
    for (size_t i = 0; i < texte.size(); ++i)
        for (size_t j = i + 1; j < texte.size(); ++j)
            if (texte[i].nr == texte[j].nr) return texte[i].nr;
    return 0;
}

// Never defined: reached only while compiling, where the call stops the build with its name.
void meldungstabelle_hat_eine_nummer_zweimal();
void meldungstabelle_hat_die_nummer_nicht();
void meldung_nimmt_andere_anzahl_werte();

class Meldungstabelle;

// A row of a table, as the table's [] finds it.
struct Meldungsbezug {
    const Meldungstabelle* tabelle;
    const Meldetext* zeile;
};

// A file's messages: its source tag and its rows, and the file that defines it (for the test).
// Built and read only while compiling; at run time a site holds two pointers.
class Meldungstabelle {
public:
    consteval Meldungstabelle(std::string_view quelle, std::span<const Meldetext> texte,
                              std::source_location ort = std::source_location::current())
        : quelle_(quelle), texte_(texte), datei_(ort.file_name()) {
        if (doppelte_nummer(texte) != 0) meldungstabelle_hat_eine_nummer_zweimal();
    }
    consteval Meldungsbezug operator[](int nr) const {
        for (const Meldetext& t : texte_)
            if (t.nr == nr) return {this, &t};
        meldungstabelle_hat_die_nummer_nicht();
        return {};
    }
    constexpr std::string_view quelle() const { return quelle_; }
    constexpr std::span<const Meldetext> texte() const { return texte_; }
    constexpr std::string_view datei() const { return datei_; }

private:
    std::string_view quelle_;
    std::span<const Meldetext> texte_;
    std::string_view datei_;
};

// A row as a site writes it, with the N values its text takes: the count is checked when
// compiling. A helper that writes a message for its caller takes one of these.
template <size_t N>
class Meldestelle {
public:
    consteval Meldestelle(Meldungsbezug b) : b_(b) {
        if (platzhalter(b.zeile->text) != N) meldung_nimmt_andere_anzahl_werte();
    }
    constexpr std::string_view quelle() const { return b_.tabelle->quelle(); }
    constexpr int nr() const { return b_.zeile->nr; }
    constexpr std::string_view text() const { return b_.zeile->text; }

private:
    Meldungsbezug b_;
};

// The text before the next "{}" (all of it when there is none); *rest goes past the "{}".
inline std::string_view bis_platzhalter(std::string_view* rest) {
    const size_t p = rest->find("{}");
    const std::string_view stueck = rest->substr(0, p);
    *rest = p == std::string_view::npos ? std::string_view() : rest->substr(p + 2);
    return stueck;
}

// A text with its values in place of its "{}", without tag and number.
template <class... Werte>
void schreibe_meldungstext(std::ostream& o, std::string_view text, const Werte&... werte) {
    ((o << bis_platzhalter(&text) << werte), ...);
    o << text;
}

// Writes tag, number and text (with the values) to `m` and returns 1, so a check site is one
// line: return melde(m, kEscapesMeldungen[116]);
template <class... Werte>
int melde(std::ostream* m, Meldestelle<sizeof...(Werte)> s, const Werte&... werte) {
    if (m) {
        *m << s.quelle() << s.nr();
        schreibe_meldungstext(*m, s.text(), werte...);
    }
    return 1;
}

// A stream over a C file, for the messages written before the run's message stream exists
// (the arguments, the control file).
class Dateistrom : public std::ostream {
public:
    explicit Dateistrom(FILE* f) : std::ostream(&puffer_), puffer_(f) {}

private:
    struct Puffer : std::streambuf {
        explicit Puffer(FILE* d) : f(d) {}
        int_type overflow(int_type c) override {
            return c == traits_type::eof() || std::fputc(c, f) != EOF ? traits_type::not_eof(c)
                                                                      : traits_type::eof();
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<size_t>(n), f));
        }
        FILE* f;
    } puffer_;
};

template <class... Werte>
int melde(FILE* f, Meldestelle<sizeof...(Werte)> s, const Werte&... werte) {
    Dateistrom o(f);
    return melde(&o, s, werte...);
}

// A switch in the environment as ZEBO_PROGRESS is one: the value "0" turns its feature off,
// any other value, or none, leaves it on.
inline bool abgeschaltet(const char* variable) {
    const char* wert = std::getenv(variable);
    return wert && wert[0] == '0' && wert[1] == '\0';
}

// The closing counts of a run ("12 Zeilen bearbeitet", "RECSORT hat 5 Zeilen sortiert") are
// written this one way, so that ZEBO_COUNTS=0 turns every one of them off for scripts. Failures
// and warnings are written as above and are never turned off.
inline bool zaehlungen_an() { return !abgeschaltet("ZEBO_COUNTS"); }

template <class... Teile>
void melde_zaehlung(std::ostream* m, const Teile&... teile) {
    if (m && zaehlungen_an()) (*m << ... << teile);
}

}  // namespace zebo

#include <cerrno>
#include <cstring>

#include "base/abbruch.h"

namespace zebo {

// The texts of a failed read of the input and a failed write of the output, which every module
// has: a table's row is {nr, kLesefehler}. The value is strerror's text.
inline constexpr std::string_view kLesefehler = " lesefehler eingabe: {}\n";
inline constexpr std::string_view kSchreibfehler = " schreibfehler ausgabe: {}\n";

// What would pass the memory budget (a line, a record, the file), the budget and a larger
// setting: budget_meldung fills it in. A read that stopped there gives it under its own
// number (a row with kLesefehler); a check of the budget that is no read has a row with it.
inline constexpr std::string_view kBudget =
    " {} passt nicht in das Speicherbudget von {}; mehr erlaubt die Umgebungsvariable "
    "ZEBO_MEM, zum Beispiel ZEBO_MEM={}\n";

void meldung_ist_weder_lesefehler_noch_budget();

// A row the budget's message may stand under: one with kLesefehler or kBudget, or the read's
// row that a helper was given.
class Budgetstelle {
public:
    consteval Budgetstelle(Meldungsbezug b) : quelle_(b.tabelle->quelle()), nr_(b.zeile->nr) {
        if (b.zeile->text != kLesefehler && b.zeile->text != kBudget)
            meldung_ist_weder_lesefehler_noch_budget();
    }
    Budgetstelle(Meldestelle<1> lesefehler) : quelle_(lesefehler.quelle()), nr_(lesefehler.nr()) {}
    constexpr std::string_view quelle() const { return quelle_; }
    int nr() const { return nr_; }

private:
    std::string_view quelle_;
    int nr_;
};

inline int melde_budget(std::ostream* m, std::string_view quelle, int nr, std::string_view was) {
    if (m) *m << quelle << nr << budget_meldung(was);
    return 1;
}
inline int melde_budget(std::ostream* m, Budgetstelle s, std::string_view was) {
    return melde_budget(m, s.quelle(), s.nr(), was);
}

// The messages every module gives for a failed read of its input or write of its output. A
// reader that stopped because a line, record or file would pass the memory budget makes the
// read error the budget's.
inline int melde_lesefehler(std::ostream* m, Meldestelle<1> s) {
    const int e = errno;
    if (budget_ueberschritten_abholen())
        return melde_budget(m, s, "eine zeile, ein satz oder die datei");
    return melde(m, s, std::strerror(e));
}
// A message whose value is strerror's text for errno.
inline int melde_errno(std::ostream* m, Meldestelle<1> s) {
    return melde(m, s, std::strerror(errno));
}
inline int melde_schreibfehler(std::ostream* m, Meldestelle<1> s) { return melde_errno(m, s); }

// The same for the files not yet converted to a table.
inline int melde_lesefehler(std::ostream* m, std::string_view quelle, int nr) {
    int e = errno;
    if (budget_ueberschritten_abholen())
        return melde_budget(m, quelle, nr, "eine zeile, ein satz oder die datei");
    if (m) *m << quelle << nr << " lesefehler eingabe: " << std::strerror(e) << "\n";
    return 1;
}
inline int melde_schreibfehler(std::ostream* m, std::string_view quelle, int nr) {
    int e = errno;
    if (m) *m << quelle << nr << " schreibfehler ausgabe: " << std::strerror(e) << "\n";
    return 1;
}

}  // namespace zebo
