// The interactive mode ("zebo reca -d"): terms typed at the console are evaluated one by one
// and their values printed; variables persist from one term to the next.
#include <cstdio>
#include <deque>
#include <iostream>
#include <sstream>
#include <string>

#include "base/meldung.h"
#include "base/speicher.h"
#include "reca/parser.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {


}  // namespace

int Reca::dialog() {
    std::fputs("Term eingeben oder mit STRG+C beenden\n", stdout);
    lauf_.ausgabe_ = std::make_unique<Ausgabe>(stdout);
    // A line is one term when it parses as one expression (so "2 hoch 10" is a term);
    // otherwise each of its blank-separated words is a term of its own.
    std::deque<std::string> woerter;
    Anw* ganze_zeile = nullptr;
    auto lies_zeile = [&]() {
        std::string zeile;
        while (woerter.empty() && !ganze_zeile) {
            if (!std::getline(std::cin, zeile)) return false;
            if (zeile.find_first_of(" \t") != std::string::npos) {
                std::ostream* m = meldungen;
                meldungen = stumm();  // a line that is no term is no error yet
                const char* c = zeile.c_str();
                Anw* anw = neue_anw();
                const int r = Parser(*this).get_anw(&c, anw);
                meldungen = m;
                zu_tief_ = false;  // a line nested too deep is taken word by word as well
                ueberspringe(&c);
                if (r == 0 && anw->typ == AnwTyp::term && *c == '\0') {
                    ganze_zeile = anw;
                    break;
                }
            }
            std::istringstream w(zeile);
            for (std::string wort; w >> wort;) woerter.push_back(wort);
        }
        return true;
    };
    for (;;) {
        std::fputs(">", stdout);
        std::fflush(stdout);
        std::string text;
        int r;
        try {
            if (!lies_zeile()) return 0;
            Anw* anw = ganze_zeile;
            ganze_zeile = nullptr;
            if (!anw) {
                const std::string wort = std::move(woerter.front());
                woerter.pop_front();
                const char* c = wort.c_str();
                anw = neue_anw();
                if (Parser(*this).get_anw(&c, anw) != 0 || anw->typ != AnwTyp::term) {
                    if (zu_tief_) {  // nested too deep: no term either, the session goes on
                        meldungen = echte_meldungen_;
                        zu_tief_ = false;
                    }
                    std::fputs("kein term\n", stdout);
                    continue;
                }
            }
            Wert w;
            r = wert(anw->term, &w);
            lauf_.ausgabe_->leere();
            if (zu_tief_) {
                meldungen = echte_meldungen_;
                zu_tief_ = false;
            }
            if (r) return melde(meldungen, kRecaQuelle, 177, " fehler\n");
            if (w.typ == TERMLIST) {
                Wert x;
                for (Term& el : *w.termlist()) {
                    if (wert(&el, &x) || x.typ == TEXTPTR || !skalar_text(x, &text))
                        return melde(meldungen, kRecaQuelle, 225,
                                     "typ " + std::to_string(x.typ) + " nicht unterstuezt\n");
                }
            } else if (!wert_text(w, &text)) {
                return melde(meldungen, kRecaQuelle, 231,
                             " fehler bei typ " + std::to_string(w.typ) + "\n");
            }
        } catch (const BudgetErschoepft&) {
            // The front end shows no messages of this mode: this one goes to the console.
            lauf_.ausgabe_->leere();
            std::ostringstream meldung;
            std::ostream* m = meldungen;
            meldungen = &meldung;
            budget_erschoepft();
            meldungen = m;
            std::fputs(meldung.str().c_str(), stderr);
            return 1;
        } catch (const std::bad_alloc&) {
            lauf_.ausgabe_->leere();
            if (zu_tief_) {
                meldungen = echte_meldungen_;
                zu_tief_ = false;
            }
            return melde(meldungen, kRecaQuelle, 96, " zu wenig speicher\n");
        }
        text.push_back('\n');
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
}

}  // namespace zebo
