// The reca interpreter: the run (prolog, one pass of the main statements per input line,
// epilog), statement execution, term evaluation, user-function calls, and the interactive
// mode.
#include <sys/resource.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>

#include "base/meldung.h"
#include "reca/modul.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/reca";
constexpr size_t kBlock = size_t{1} << 20;

// Swallows the chain of messages the enclosing levels add after a runaway recursion.
class Stumm : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Input

Eingabe::Eingabe(FILE* f) : f_(f), buf_(kBlock) {
    long long p = ::ftello(f);
    basis_ = p > 0 ? p : 0;
}

bool Eingabe::fuelle() {
    if (eof_ || fehler_) return false;
    if (beg_ > 0) {
        std::memmove(buf_.data(), buf_.data() + beg_, end_ - beg_);
        basis_ += static_cast<int64_t>(beg_);
        end_ -= beg_;
        beg_ = 0;
    }
    if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);
    size_t n = std::fread(buf_.data() + end_, 1, buf_.size() - end_, f_);
    end_ += n;
    if (n == 0) {
        if (std::ferror(f_))
            fehler_ = true;
        else
            eof_ = true;
        return false;
    }
    return true;
}

int Eingabe::zeile(std::string* ziel) {
    size_t gesucht = 0;  // bytes after beg_ already searched for a line feed
    for (;;) {
        const char* anf = buf_.data() + beg_;
        const void* lf = std::memchr(anf + gesucht, '\n', end_ - beg_ - gesucht);
        size_t n, weiter;
        if (lf) {
            n = static_cast<size_t>(static_cast<const char*>(lf) - anf);
            weiter = n + 1;
        } else {
            gesucht = end_ - beg_;
            if (fuelle()) continue;
            if (fehler_) return -1;
            if (end_ == beg_) return 1;
            anf = buf_.data() + beg_;  // a last line without a line feed
            n = weiter = end_ - beg_;
        }
        if (n > 0 && anf[n - 1] == '\r') --n;
        ziel->assign(anf, n);
        ziel->push_back('\n');
        beg_ += weiter;
        return 0;
    }
}

int Eingabe::satz(size_t n, std::string* ziel) {
    while (end_ - beg_ < n) {
        if (buf_.size() - beg_ < n) buf_.resize(n + kBlock);
        if (!fuelle()) break;
    }
    if (fehler_) return -1;
    if (end_ - beg_ < n) return 1;
    ziel->assign(buf_.data() + beg_, n);
    beg_ += n;
    return 0;
}

bool Eingabe::positioniere(int64_t pos) {
    if (pos < 0 || ::fseeko(f_, pos, SEEK_SET) != 0) return false;
    basis_ = pos;
    beg_ = end_ = 0;
    eof_ = fehler_ = false;
    std::clearerr(f_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Guard against runaway nesting

bool Reca::zu_tief_melden(int nr, bool erzwungen) {
    if (zu_tief_) return true;
    if (!erzwungen && tiefe_ <= kMaxTiefe && stapel_basis_) {
        // Only a stack that grows downward is measured; the guard on tiefe_ holds either way.
        const char* hier = static_cast<const char*>(__builtin_frame_address(0));
        if (hier > stapel_basis_ || static_cast<size_t>(stapel_basis_ - hier) < stapel_grenze_)
            return false;
    }
    melde(meldungen, kQuelle, nr, " Verschachtelung zu tief (Rekursion ohne Ende?), Abbruch\n");
    zu_tief_ = true;
    // The levels that unwind now would each add a line; the first message says it all.
    static Stumm stumm_puffer;
    static std::ostream stumm(&stumm_puffer);
    echte_meldungen_ = meldungen;
    meldungen = &stumm;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Evaluation

int Reca::wert(Term* term, Term* e) {
    if (!term) {
        e->typ = NONE;
        return 0;
    }
    switch (term->typ) {
        case OPERATOR: {
            Tiefe tiefe(this);
            if (zu_tief(701)) return 1;
            e->izahl = term->izahl;
            if ((this->*term->oper)(term->links, term->rechts, e))
                return melde(meldungen, kQuelle, 702, " fehler bei wert\n");
            return 0;
        }
        case VARIABLE: return lies_variable(term, e);
        case IZAHL:
        case BOOL:
            e->typ = term->typ;
            e->izahl = term->izahl;
            return 0;
        case FZAHL:
            e->typ = FZAHL;
            e->fzahl = term->fzahl;
            return 0;
        case TEXT:
            // The program's texts live as long as the run: borrow them.
            e->typ = TEXT;
            e->tref = &term->txt();
            return 0;
        case IZAHLPTR:
            e->typ = IZAHL;
            e->izahl = term->izahlptr() ? *term->izahlptr() : 0;
            return 0;
        case AUFRUF: {
            Tiefe tiefe(this);
            if (zu_tief(701)) return 1;
            return aufruf(term, e);
        }
        case NONE:
        case RZAHL:
        case BYTE:
        case TEXTPTR:
        case FUNKTION:
        case NLOBJ:
        case VEKOOBJ:
        case BVECTOR:
        case IVECTOR:
        case RVECTOR:
        case FVECTOR:
        case SVECTOR:
        case TERMLIST: *e = *term; return 0;
        default: break;
    }
    return melde(meldungen, kQuelle, 707,
                 " fehler bei wert, term_typ " + std::to_string(term->typ) + "\n");
}

int Reca::lies_variable(const Term* knoten, Term* e) {
    if (!knoten->lokal) {
        std::time_t jetzt;
        std::tm t{};
        char b[32];
        switch (knoten->izahl) {
            case SLOT_TAG:
            case SLOT_UHR:
                jetzt = std::time(nullptr);
                ::localtime_r(&jetzt, &t);
                if (knoten->izahl == SLOT_TAG)
                    std::snprintf(b, sizeof b, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                                  t.tm_mday);
                else
                    std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
                e->setze_text(b);
                return 0;
            case SLOT_CPUZEIT:
                e->typ = FZAHL;
                e->fzahl = static_cast<float>(std::clock()) / static_cast<float>(CLOCKS_PER_SEC);
                return 0;
            default: break;
        }
    }
    Var* v = variable(knoten);
    if (!v) return 1;
    if (v->typ == VTEXT) {  // the common cases first, without the general switch
        e->typ = TEXT;
        e->tref = &v->text;
        return 0;
    }
    if (v->typ == VIZAHL) {
        e->typ = IZAHL;
        e->izahl = v->izahl;
        return 0;
    }
    if (aus_var(*v, e, false)) return 0;
    return melde(meldungen, kQuelle, 614,
                 " var '" + v->name + "' hat ungueltigen typ" + std::to_string(v->typ) + "\n");
}

int Reca::aufruf(Term* knoten, Term* e) {
    if (knoten->izahl < 0 || static_cast<size_t>(knoten->izahl) >= fun.size())
        return melde(meldungen, kQuelle, 650, " unbekannte function\n");
    std::vector<Var> rahmen(1);
    const std::vector<Term>* args = knoten->termlist();
    size_t n = args ? args->size() : 0;
    for (size_t i = 0; i < n; ++i) {
        Term w;
        int r = wert(const_cast<Term*>(&(*args)[i]), &w);
        Var& v = rahmen.emplace_back();
        bool ok = r == 0;
        switch (w.typ) {
            case IZAHL:
            case RZAHL:
            case FZAHL:
            case BOOL:
            case BYTE:
            case TEXT:
            case BVECTOR:
            case IVECTOR:
            case RVECTOR:
            case FVECTOR:
            case SVECTOR:
            case TERMLIST: break;
            default: ok = false;
        }
        if (!ok || !in_var(&v, &w))
            return melde(meldungen, kQuelle, 654,
                         " term hat ungueltigen typ" + std::to_string(w.typ) + "\n");
    }
    size_t idx = static_cast<size_t>(knoten->izahl);
    if (n != fun[idx].anz) {
        *meldungen << "function " << fun[idx].name << " definiert mit " << fun[idx].anz
                   << " Argumenten"
                   << "\n        aber aufgerufen mit " << n << " Argumenten\n";
        return 1;
    }
    if (!fun[idx].rumpf) {
        return melde(meldungen, kQuelle, 655,
                     " function " + fun[idx].name + " ist deklariert, aber nicht definiert\n");
    }
    const Fun& f = fun[idx];
    while (rahmen.size() < f.namen.size()) rahmen.emplace_back();
    for (size_t i = 0; i < f.namen.size(); ++i) rahmen[i].name = f.namen[i];
    stapel.push_back(std::move(rahmen));
    int abbruch = 0, weiter = 0, zurueck = 0;
    int r = work_anw(fun[idx].rumpf, &abbruch, &weiter, &zurueck);
    std::vector<Var> ende = std::move(stapel.back());
    stapel.pop_back();
    if (r) return 1;
    Var& slot0 = ende[0];
    switch (slot0.typ) {
        case VNONE: return 0;
        case VBOOL:
            e->typ = BOOL;
            e->izahl = slot0.izahl;
            return 0;
        case VIZAHL:
        case VRZAHL:
        case VFZAHL:
        case VBYTE:
        case VTERMLIST:
        case VBVECTOR:
        case VIVECTOR:
        case VRVECTOR:
        case VFVECTOR:
        case VSVECTOR: aus_var(slot0, e, false); return 0;
        case VTEXT:
            e->typ = TEXT;
            e->text = std::move(slot0.text);  // the frame goes now: the text must be owned
            return 0;
        default: break;
    }
    return melde(meldungen, kQuelle, 691, " ungueltiger typ\n");
}

// ---------------------------------------------------------------------------------------------
// Statements

int Reca::work_anw(Anw* anw, int* abbruch, int* weiter, int* zurueck) {
    Tiefe tiefe(this);
    if (zu_tief(530)) return 1;
    switch (anw->typ) {
        case ANW_LEER: return 0;
        case ANW_CONTINUE: *weiter = 1; return 0;
        case ANW_BREAK: *abbruch = 1; return 0;
        case ANW_TERM: {
            Term w;
            if (wert(anw->term, &w)) return melde(meldungen, kQuelle, 533, " fehler\n");
            return 0;
        }
        case ANW_IF: {
            Term w;
            if (wert(anw->term, &w)) return melde(meldungen, kQuelle, 507, " fehler\n");
            int64_t b;
            switch (w.typ) {
                case IZAHL:
                case BOOL: b = w.izahl; break;
                case BELEMENT: b = w.bytewert; break;
                case BYTE: b = w.byte; break;
                default:
                    return melde(meldungen, kQuelle, 511,
                                 " typ fehler " + std::to_string(w.typ) + "\n");
            }
            if (b != 0) {
                if (work_anw(anw->links, abbruch, weiter, zurueck))
                    return melde(meldungen, kQuelle, 518, " fehler\n");
            } else if (anw->rechts) {
                if (work_anw(anw->rechts, abbruch, weiter, zurueck))
                    return melde(meldungen, kQuelle, 523, " fehler\n");
            }
            return 0;
        }
        case ANW_FOR: {
            Term w;
            if (wert(anw->init, &w)) return melde(meldungen, kQuelle, 482, " fehler\n");
            for (;;) {
                Term b;
                if (wert(anw->term, &b)) return melde(meldungen, kQuelle, 486, " fehler\n");
                if (b.typ != NONE && b.typ != IZAHL && b.typ != BOOL)
                    return melde(meldungen, kQuelle, 488, " fehler\n");
                if (b.typ != NONE && b.izahl == 0) break;
                int ab = 0, we = 0, zu = 0;
                if (work_anw(anw->links, &ab, &we, &zu))
                    return melde(meldungen, kQuelle, 492, " fehler\n");
                if (zu) {
                    *zurueck = 1;
                    if (ab) *abbruch = 1;
                    break;
                }
                if (ab) break;
                Term s;
                if (wert(anw->schritt, &s)) return melde(meldungen, kQuelle, 500, " fehler\n");
            }
            return 0;
        }
        case ANW_BLOCK:
            for (Anw* a : anw->block) {
                if (work_anw(a, abbruch, weiter, zurueck))
                    return melde(meldungen, kQuelle, 466, " fehler\n");
                if (*abbruch || *weiter || *zurueck) break;
            }
            return 0;
        case ANW_RETURN: {
            Term w;
            if (anw->term) {
                if (wert(anw->term, &w))
                    return melde(meldungen, kQuelle, 399,
                                 " fehler in work_anw bei return bei wert\n");
            } else {
                w.typ = IZAHL;
                w.izahl = 0;
            }
            if (!stapel.empty()) {
                switch (w.typ) {
                    case IZAHL:
                    case BOOL:
                    case FZAHL:
                    case RZAHL:
                    case BYTE:
                    case TEXT:
                    case FVECTOR:
                    case TERMLIST: break;
                    default:
                        return melde(meldungen, kQuelle, 414,
                                     " fehler in work_anw bei return bei wert\n");
                }
                in_var(&stapel.back()[0], &w);
                *abbruch = 1;
                *zurueck = 1;
                return 0;
            }
            if (w.typ != IZAHL)
                return melde(meldungen, kQuelle, 420, " fehler in work_anw bei return bei wert\n");
            status = static_cast<uint32_t>(w.izahl);
            *zurueck = 1;
            return 0;
        }
        default: break;
    }
    return melde(meldungen, kQuelle, 535, " anw_typ fehler " + std::to_string(anw->typ) + " \n");
}

// ---------------------------------------------------------------------------------------------
// The run

int Reca::ausgeben(std::string_view s) {
    if (ausgabe_)
        ausgabe_->schreibe(s);
    else if (aus_strom)
        aus_strom->write(s.data(), static_cast<std::streamsize>(s.size()));
    return 0;
}

// Reads the next line or record into "&". 0 a line; 1 end of the loop.
int Reca::lies_satz(int* ende) {
    *ende = 0;
    Var& zeile = var[SLOT_ZEILE];
    Var& rs = var[SLOT_RECSIZE];
    int64_t laenge = rs.typ == VIZAHL ? rs.izahl : 0;
    recsize = laenge > 0 && laenge <= INT32_MAX ? static_cast<int32_t>(laenge) : 0;
    var[SLOT_POS].typ = VIZAHL;
    int r;
    if (!eingabe_) {
        // An input stream object: lines only, without offsets.
        var[SLOT_POS].izahl = 0;
        if (!std::getline(*ein_strom_, zeile.text)) {
            if (ein_strom_->bad()) return melde(meldungen, kQuelle, 341, " lesefehler eingabe\n");
            *ende = 1;
            return 0;
        }
        if (!zeile.text.empty() && zeile.text.back() == '\r') zeile.text.pop_back();
        zeile.text.push_back('\n');
        zeile.typ = VTEXT;
        return 0;
    }
    var[SLOT_POS].izahl = eingabe_->position();
    if (recsize > 0) {
        r = eingabe_->satz(static_cast<size_t>(recsize), &zeile.text);
        if (r == 1) {
            *meldungen << " letzte Zeile zu kurz\n";
            *ende = 1;
            return 0;
        }
    } else {
        r = eingabe_->zeile(&zeile.text);
    }
    if (r < 0) {
        melde_lesefehler(meldungen, kQuelle, 340);
        return 1;
    }
    if (r == 1) {
        *ende = 1;
        return 0;
    }
    zeile.typ = VTEXT;
    return 0;
}

int Reca::zeilen_schleife(int* abbruch, int* weiter, int* zurueck) {
    Var& znr = var[SLOT_ZNR];
    znr.typ = VIZAHL;
    znr.izahl = 0;
    for (;;) {
        int ende;
        if (lies_satz(&ende)) return 1;
        if (ende) return 0;
        for (Anw* a : anw_seq) {
            if (work_anw(a, abbruch, weiter, zurueck))
                return melde(meldungen, kQuelle, 349, " fehler\n");
            if (*abbruch || *weiter || *zurueck) break;
        }
        if (*abbruch || *zurueck) return 0;
        *weiter = 0;
        if (znr.typ != VIZAHL) {
            znr.typ = VIZAHL;
            znr.izahl = 0;
        }
        if (znr.izahl < LLONG_MAX) ++znr.izahl;
    }
}

int Reca::berechne(Argumente* a) {
    meldungen = a->meldungen;
    stapel_basis_ = static_cast<const char*>(__builtin_frame_address(0));
    struct rlimit rl {};
    size_t groesse = size_t{8} << 20;
    if (::getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
        groesse = static_cast<size_t>(rl.rlim_cur);
    if (groesse > (size_t{64} << 20)) groesse = size_t{64} << 20;
    stapel_grenze_ = groesse / 2;

    if (!a->dialog && !a->aus_datei && !a->aus_strom)
        return melde(meldungen, kQuelle, 92, " keine Ausgabedatei\n");
    ein = a->ein_datei;
    aus = a->aus_datei;
    aus_strom = a->aus_strom;
    par = a->parameter;
    for (int i = 0; i < 10; ++i) var[static_cast<size_t>(i)].text = par[static_cast<size_t>(i)];
    if (a->dialog) return dialog();

    int r = [&]() {
        if (a->steuerung[0] == '\0')
            return melde(meldungen, kQuelle, 259, "Keine Anweisungen gefunden 1\n");
        const char* c = a->steuerung;
        for (;;) {
            Anw* anw = neue_anw();
            int e = get_anw(&c, anw);
            if (e == 0)
                anw_seq.push_back(anw);
            else if (e == 1)
                return melde(meldungen, kQuelle, 268, " fehler \n");
            else if (e == 2)
                break;
        }
        if (anw_seq.empty())
            return melde(meldungen, kQuelle, 272, "Keine Anweisungen gefunden 2\n");
        if (aus) ausgabe_ = std::make_unique<Ausgabe>(aus);
        if (ein)
            eingabe_ = std::make_unique<Eingabe>(ein);
        else
            ein_strom_ = a->ein_strom;
        status = 0;
        int abbruch = 0, weiter = 0, zurueck = 0;
        if (prolog) {
            if (work_anw(prolog, &abbruch, &weiter, &zurueck))
                return melde(meldungen, kQuelle, 280, " fehler\n");
            for (const Var& v : var) {
                if (v.name == "EIN") {
                    FILE* f = std::fopen(v.text.c_str(), "rb");
                    if (!f) {
                        std::fputs("eingabedatei fehler\n", stdout);
                        return 1;
                    }
                    if (eigene_ein_) std::fclose(eigene_ein_);
                    eigene_ein_ = ein = f;
                    eingabe_ = std::make_unique<Eingabe>(ein);
                } else if (v.name == "AUS") {
                    FILE* f = std::fopen(v.text.c_str(), "wb");
                    if (!f) {
                        std::fputs("ausgabedatei fehler\n", stdout);
                        return 1;
                    }
                    if (ausgabe_ && !ausgabe_->leere())
                        return melde_schreibfehler(meldungen, kQuelle, 290);
                    if (eigene_aus_) std::fclose(eigene_aus_);
                    eigene_aus_ = aus = f;
                    ausgabe_ = std::make_unique<Ausgabe>(aus);
                }
            }
        }
        if (eingabe_ || ein_strom_) {
            if (zeilen_schleife(&abbruch, &weiter, &zurueck)) return 1;
        } else {
            for (Anw* anw : anw_seq) {
                if (work_anw(anw, &abbruch, &weiter, &zurueck))
                    return melde(meldungen, kQuelle, 362, " fehler\n");
                if (abbruch || weiter || zurueck) break;
            }
        }
        const Var& znr = var[SLOT_ZNR];
        if (znr.typ == VIZAHL && znr.izahl > 0) *meldungen << znr.izahl << " Zeilen bearbeitet\n";
        if (epilog) {
            int ab = 0, we = 0, zu = 0;
            if (work_anw(epilog, &ab, &we, &zu)) return melde(meldungen, kQuelle, 372, " fehler\n");
        }
        return static_cast<int>(status);
    }();

    if (zu_tief_) {
        meldungen = echte_meldungen_;
        zu_tief_ = false;
        r = 1;
    }
    if (ausgabe_ && !ausgabe_->leere()) r = melde_schreibfehler(meldungen, kQuelle, 380);
    ausgabe_.reset();
    if (eigene_aus_ && std::fclose(eigene_aus_) != 0 && r == 0)
        r = melde_schreibfehler(meldungen, kQuelle, 381);
    eigene_aus_ = nullptr;
    if (eigene_ein_) std::fclose(eigene_ein_);
    eigene_ein_ = nullptr;
    var.clear();
    return r;
}

// ---------------------------------------------------------------------------------------------
// Interactive mode

int Reca::dialog() {
    std::fputs("Term eingeben oder mit STRG+C beenden\n", stdout);
    ausgabe_ = std::make_unique<Ausgabe>(stdout);
    std::string wort;
    for (;;) {
        std::fputs(">", stdout);
        std::fflush(stdout);
        if (!(std::cin >> wort)) return 0;
        const char* c = wort.c_str();
        Anw* anw = neue_anw();
        if (get_anw(&c, anw) != 0 || anw->typ != ANW_TERM) {
            std::fputs("kein term\n", stdout);
            continue;
        }
        Term w;
        int r = wert(anw->term, &w);
        ausgabe_->leere();
        if (zu_tief_) {
            meldungen = echte_meldungen_;
            zu_tief_ = false;
        }
        if (r) return melde(meldungen, kQuelle, 177, " fehler\n");
        std::string text;
        if (w.typ == TERMLIST) {
            for (Term& el : *w.termlist()) {
                Term x;
                if (wert(&el, &x) || x.typ == TEXTPTR || !skalar_text(x, &text))
                    return melde(meldungen, kQuelle, 225,
                                 "typ " + std::to_string(x.typ) + " nicht unterstuezt\n");
            }
        } else if (!wert_text(w, &text)) {
            return melde(meldungen, kQuelle, 231,
                         " fehler bei typ " + std::to_string(w.typ) + "\n");
        }
        text.push_back('\n');
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
}

int reca(Argumente* a) {
    Reca r;
    return r.berechne(a);
}

}  // namespace zebo
