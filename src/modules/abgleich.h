// Comparing two inputs item by item (lines for recvgl, words for wortvgl): both are walked in
// step; where they differ, both are read ahead until an item of one matches an item of the
// other, the items before the match are reported as deleted and inserted, and the walk goes on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/zeilen.h"
#include "base/argumente.h"

namespace zebo {

// At most this many items per input are held while looking for the next common item.
constexpr size_t kVorschau = 100;

// One item read ahead: its text and what followed it in the input (' ' or '\n').
struct Eintrag {
    std::string text;
    char trenner = '\n';
};

// Lines as items, without line end.
class ZeilenLeser {
public:
    explicit ZeilenLeser(FILE* f) : z_(f) {}
    int lies(std::string_view* text, char* trenner) {
        *trenner = '\n';
        return z_.lies(text);
    }

private:
    Zeilenleser z_;
};

// Words as items: runs of bytes other than blank, tab, CR and LF. A word's separator is '\n'
// when only blanks and tabs stand between it and the end of its line (CR, LF or the end of
// the input), else ' '.
class WortLeser {
public:
    explicit WortLeser(FILE* f) : z_(f) {}
    int lies(std::string_view* text, char* trenner) {
        for (;;) {
            while (pos_ < zeile_.size() && leer(zeile_[pos_])) ++pos_;
            if (pos_ < zeile_.size()) break;
            pos_ = 0;
            int r = z_.lies(&zeile_);
            if (r != 0) {
                zeile_ = {};
                return r;
            }
        }
        size_t anfang = pos_;
        while (pos_ < zeile_.size() && !leer(zeile_[pos_])) ++pos_;
        *text = zeile_.substr(anfang, pos_ - anfang);
        size_t q = pos_;
        while (q < zeile_.size() && (zeile_[q] == ' ' || zeile_[q] == '\t')) ++q;
        *trenner = (q == zeile_.size() || zeile_[q] == '\r') ? '\n' : ' ';
        return 0;
    }

private:
    static bool leer(char c) { return c == ' ' || c == '\t' || c == '\r'; }

    Zeilenleser z_;
    std::string_view zeile_;
    size_t pos_ = 0;
};

// An input with a replay queue: items that were read ahead and still have to be compared are
// handed out again before the reader goes on. The input is never sought back, so pipes work.
template <class Leser>
class Quelle {
public:
    explicit Quelle(FILE* f) : leser_(f) {}

    // 0: an item, valid until the next call; 1: end of input; -1: read error.
    int lies(std::string_view* text, char* trenner) {
        if (rueck_.empty()) return leser_.lies(text, trenner);
        aktuell_ = std::move(rueck_.front());
        rueck_.pop_front();
        *text = aktuell_.text;
        *trenner = aktuell_.trenner;
        return 0;
    }

    // Puts liste[ab..bis) back, to be read again in that order before anything else.
    void zurueck(std::vector<Eintrag>* liste, size_t ab, size_t bis) {
        for (size_t i = bis; i > ab; --i) rueck_.push_front(std::move((*liste)[i - 1]));
    }

private:
    Leser leser_;
    std::deque<Eintrag> rueck_;
    Eintrag aktuell_;
};

enum class Abgleich { FERTIG, KEIN_SYNC, LESEFEHLER_EINS, LESEFEHLER_ZWEI, SCHREIBFEHLER };

namespace abgleich_detail {

template <class Ziel>
void melde_gruppe(Ziel& ziel, int datei, const std::vector<Eintrag>& liste, size_t n) {
    ziel.gruppe_auf(datei);
    for (size_t i = 0; i < n; ++i) ziel.eintrag(datei, liste[i].text);
    ziel.gruppe_zu(datei);
}

// Writes `erstes` and every further item of `q` as one group of input `datei`.
template <class Leser, class Ziel>
Abgleich rest(Quelle<Leser>& q, int datei, std::string_view erstes, Ziel& ziel,
              const Ausgabe& aus) {
    ziel.gruppe_auf(datei);
    ziel.eintrag(datei, erstes);
    std::string_view text;
    char trenner;
    int r;
    while ((r = q.lies(&text, &trenner)) == 0) {
        ziel.eintrag(datei, text);
        if (aus.fehler()) return Abgleich::SCHREIBFEHLER;
    }
    if (r < 0) return datei == 1 ? Abgleich::LESEFEHLER_EINS : Abgleich::LESEFEHLER_ZWEI;
    ziel.gruppe_zu(datei);
    return Abgleich::FERTIG;
}

// One more item of `q` into the look-ahead `liste` unless the input has ended: 1 when one was
// added, 0 at the end, -1 on a read error.
template <class Leser>
int voraus(Quelle<Leser>& q, std::vector<Eintrag>* liste, size_t* n, bool* ende) {
    if (*ende) return 0;
    std::string_view text;
    char trenner;
    int r = q.lies(&text, &trenner);
    if (r < 0) return -1;
    *ende = r != 0;
    if (*ende) return 0;
    Eintrag& e = (*liste)[(*n)++];
    e.text.assign(text);
    e.trenner = trenner;
    return 1;
}

// Index of the first of liste[0..n) equal to `text`, or n.
inline size_t finde(const std::vector<Eintrag>& liste, size_t n, const std::string& text) {
    size_t i = 0;
    while (i < n && liste[i].text != text) ++i;
    return i;
}

}  // namespace abgleich_detail

// Compares q1 with q2 and tells `ziel`: gleich(text, trenner) for an item both share (the
// separator of input 1), and for differences groups gruppe_auf(datei), eintrag(datei, text)...,
// gruppe_zu(datei), first of input 1 (deleted), then of input 2 (inserted). A search that
// reaches the end of one input goes on in the other; when both end without a match, all
// collected items are reported as different. KEIN_SYNC: kVorschau items of an input were
// collected without a match; the comparison stops there. A failed write to `aus` stops it.
template <class Leser, class Ziel>
Abgleich vergleiche(Quelle<Leser>& q1, Quelle<Leser>& q2, Ziel& ziel, const Ausgabe& aus,
                    uint64_t* gleiche) {
    using namespace abgleich_detail;
    std::vector<Eintrag> l1(kVorschau), l2(kVorschau);
    for (;;) {
        if (aus.fehler()) return Abgleich::SCHREIBFEHLER;
        std::string_view t1, t2;
        char s1 = '\n', s2 = '\n';
        int r1 = q1.lies(&t1, &s1);
        if (r1 < 0) return Abgleich::LESEFEHLER_EINS;
        int r2 = q2.lies(&t2, &s2);
        if (r2 < 0) return Abgleich::LESEFEHLER_ZWEI;
        if (r1 != 0 && r2 != 0) return Abgleich::FERTIG;
        if (r2 != 0) return rest(q1, 1, t1, ziel, aus);
        if (r1 != 0) return rest(q2, 2, t2, ziel, aus);
        if (t1 == t2) {
            ziel.gleich(t1, s1);
            ++*gleiche;
            continue;
        }

        l1[0].text.assign(t1);
        l1[0].trenner = s1;
        l2[0].text.assign(t2);
        l2[0].trenner = s2;
        size_t n1 = 1, n2 = 1;
        bool ende1 = false, ende2 = false;
        size_t a = kVorschau, b = kVorschau;  // the match, when found
        while (n1 < kVorschau && n2 < kVorschau) {
            int neu1 = voraus(q1, &l1, &n1, &ende1);
            if (neu1 < 0) return Abgleich::LESEFEHLER_EINS;
            int neu2 = voraus(q2, &l2, &n2, &ende2);
            if (neu2 < 0) return Abgleich::LESEFEHLER_ZWEI;
            if (!neu1 && !neu2) break;
            // The newest item of input 1 against all of input 2, then the newest of input 2
            // against all of input 1; the first equal pair wins.
            if (neu1 && (b = finde(l2, n2, l1[n1 - 1].text)) < n2) {
                a = n1 - 1;
                break;
            }
            if (neu2 && (a = finde(l1, n1, l2[n2 - 1].text)) < n1) {
                b = n2 - 1;
                break;
            }
            a = b = kVorschau;
        }
        if (a == kVorschau) {
            if (!(ende1 && ende2)) return Abgleich::KEIN_SYNC;
            a = n1;  // both inputs ended: everything collected differs
            b = n2;
        }
        melde_gruppe(ziel, 1, l1, a);
        melde_gruppe(ziel, 2, l2, b);
        q1.zurueck(&l1, a, n1);
        q2.zurueck(&l2, b, n2);
    }
}

// The second input, named by "zwei=", opened for the run and closed with it. Without a name
// or when it cannot be opened, the message is written and offen() is false.
class ZweiteDatei {
public:
    ZweiteDatei(const Argumente* a, std::ostream* m);
    ~ZweiteDatei();
    ZweiteDatei(const ZweiteDatei&) = delete;
    ZweiteDatei& operator=(const ZweiteDatei&) = delete;
    bool offen() const { return f_ != nullptr; }
    FILE* datei() const { return f_; }

private:
    FILE* f_ = nullptr;
};

// The check sites of a comparison, under the tag of the module that runs it.
struct AbgleichMeldungen {
    Meldestelle<0> keine_eingabe;
    Meldestelle<1> lesefehler_eins, lesefehler_zwei, schreibfehler;
};
extern const AbgleichMeldungen kRecvglAbgleich, kWortvglAbgleich;

// The messages after a comparison and the run's status: read and write errors fail the run;
// otherwise "kein sync" when the look-ahead was exhausted and, unless the comparison stopped
// there and `zaehlt_bei_kein_sync` is false, the number of equal items.
int melde_abgleich(Abgleich e, bool ausgabe_ok, uint64_t gleiche, bool zaehlt_bei_kein_sync,
                   const AbgleichMeldungen& nr, std::ostream* m);

// The comparison of the two inputs of a run, written by a `Ziel` over the run's output, with
// its closing messages.
template <class Leser, class Ziel>
int vergleiche_dateien(Argumente* a, bool zaehlt_bei_kein_sync, const AbgleichMeldungen& nr) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei) return melde(m, nr.keine_eingabe);
    ZweiteDatei zwei(a, m);
    if (!zwei.offen()) return 1;
    Quelle<Leser> q1(a->ein_datei), q2(zwei.datei());
    Ausgabe aus(a->aus_datei ? a->aus_datei : stdout);
    Ziel ziel(&aus);
    uint64_t gleiche = 0;
    Abgleich e = vergleiche(q1, q2, ziel, aus, &gleiche);
    // A read error is reported before the output is flushed, which could change errno.
    bool ausgabe_ok =
        e == Abgleich::LESEFEHLER_EINS || e == Abgleich::LESEFEHLER_ZWEI || aus.leere();
    return melde_abgleich(e, ausgabe_ok, gleiche, zaehlt_bei_kein_sync, nr, m);
}

}  // namespace zebo
