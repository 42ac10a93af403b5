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

#include "base/meldung.h"
#include "base/zeilen.h"
#include "frontend/argumente.h"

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
Abgleich rest(Quelle<Leser>& q, int datei, std::string_view erstes, Ziel& ziel) {
    ziel.gruppe_auf(datei);
    ziel.eintrag(datei, erstes);
    std::string_view text;
    char trenner;
    int r;
    while ((r = q.lies(&text, &trenner)) == 0) {
        ziel.eintrag(datei, text);
        if (ziel.fehler()) return Abgleich::SCHREIBFEHLER;
    }
    if (r < 0) return datei == 1 ? Abgleich::LESEFEHLER_EINS : Abgleich::LESEFEHLER_ZWEI;
    ziel.gruppe_zu(datei);
    return Abgleich::FERTIG;
}

}  // namespace abgleich_detail

// Compares q1 with q2 and tells `ziel`: gleich(text, trenner) for an item both share (the
// separator of input 1), and for differences groups gruppe_auf(datei), eintrag(datei, text)...,
// gruppe_zu(datei), first of input 1 (deleted), then of input 2 (inserted). A search that
// reaches the end of one input goes on in the other; when both end without a match, all
// collected items are reported as different. KEIN_SYNC: kVorschau items of an input were
// collected without a match; the comparison stops there.
template <class Leser, class Ziel>
Abgleich vergleiche(Quelle<Leser>& q1, Quelle<Leser>& q2, Ziel& ziel, uint64_t* gleiche) {
    std::vector<Eintrag> l1(kVorschau), l2(kVorschau);
    std::string_view t1, t2;
    char s1 = '\n', s2 = '\n';
    for (;;) {
        if (ziel.fehler()) return Abgleich::SCHREIBFEHLER;
        int r1 = q1.lies(&t1, &s1);
        if (r1 < 0) return Abgleich::LESEFEHLER_EINS;
        int r2 = q2.lies(&t2, &s2);
        if (r2 < 0) return Abgleich::LESEFEHLER_ZWEI;
        if (r1 != 0 && r2 != 0) return Abgleich::FERTIG;
        if (r2 != 0) return abgleich_detail::rest(q1, 1, t1, ziel);
        if (r1 != 0) return abgleich_detail::rest(q2, 2, t2, ziel);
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
            bool neu1 = false, neu2 = false;
            if (!ende1) {
                r1 = q1.lies(&t1, &s1);
                if (r1 < 0) return Abgleich::LESEFEHLER_EINS;
                ende1 = r1 != 0;
                if (!ende1) {
                    l1[n1].text.assign(t1);
                    l1[n1++].trenner = s1;
                    neu1 = true;
                }
            }
            if (!ende2) {
                r2 = q2.lies(&t2, &s2);
                if (r2 < 0) return Abgleich::LESEFEHLER_ZWEI;
                ende2 = r2 != 0;
                if (!ende2) {
                    l2[n2].text.assign(t2);
                    l2[n2++].trenner = s2;
                    neu2 = true;
                }
            }
            if (!neu1 && !neu2) break;
            // The newest item of input 1 against all of input 2, then the newest of input 2
            // against all of input 1; the first equal pair wins.
            if (neu1) {
                for (size_t j = 0; j < n2; ++j) {
                    if (l1[n1 - 1].text == l2[j].text) {
                        a = n1 - 1;
                        b = j;
                        break;
                    }
                }
            }
            if (a == kVorschau && neu2) {
                for (size_t i = 0; i < n1; ++i) {
                    if (l1[i].text == l2[n2 - 1].text) {
                        a = i;
                        b = n2 - 1;
                        break;
                    }
                }
            }
            if (a != kVorschau) break;
        }
        if (a == kVorschau) {
            if (!(ende1 && ende2)) return Abgleich::KEIN_SYNC;
            a = n1;  // both inputs ended: everything collected differs
            b = n2;
        }
        abgleich_detail::melde_gruppe(ziel, 1, l1, a);
        abgleich_detail::melde_gruppe(ziel, 2, l2, b);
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

// The messages after a comparison and the run's status: read and write errors fail the run;
// otherwise "kein sync" when the look-ahead was exhausted and, unless the comparison stopped
// there and `zaehlt_bei_kein_sync` is false, the number of equal items.
int melde_abgleich(Abgleich e, bool ausgabe_ok, uint64_t gleiche, bool zaehlt_bei_kein_sync,
                   std::string_view quelle, std::ostream* m);

// The comparison of the two inputs of a run, through `ziel`, with its closing messages.
template <class Leser, class Ziel>
int vergleiche_dateien(Argumente* a, Ziel& ziel, bool zaehlt_bei_kein_sync,
                       std::string_view quelle) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei) return melde(m, quelle, 20, " keine Eingabe Datei\n");
    ZweiteDatei zwei(a, m);
    if (!zwei.offen()) return 1;
    Quelle<Leser> q1(a->ein_datei), q2(zwei.datei());
    uint64_t gleiche = 0;
    Abgleich e = vergleiche(q1, q2, ziel, &gleiche);
    // A read error is reported before the output is flushed, which could change errno.
    bool ausgabe_ok =
        e == Abgleich::LESEFEHLER_EINS || e == Abgleich::LESEFEHLER_ZWEI || ziel.leere();
    return melde_abgleich(e, ausgabe_ok, gleiche, zaehlt_bei_kein_sync, quelle, m);
}

}  // namespace zebo
