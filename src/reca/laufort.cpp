// Where a run of a reca program failed: the node or statement recorded as the failure passes
// outwards, a hint read from the shape of the nodes it passes, and the lines that point there
// with the input line the run was at.
#include <string>
#include <string_view>
#include <vector>

#include "base/zeichenklasse.h"
#include "reca/builtins/tabellen.h"
#include "reca/fehlerort.h"
#include "reca/reca.h"

namespace zebo {
namespace {

bool ist_zuweisung(const Term* t) {
    return t && t->typ == OPERATOR && (t->oper == &zuweisung || t->oper == &incr);
}

}  // namespace

// A node failed: the first with a position is recorded; `text` says what went wrong there
// (otherwise its kind says it). Also looks for a hint in the node's shape as the failure passes
// outwards.
void Reca::knoten_fehlgeschlagen(const Term* t, std::string text) {
    if (!t || t->ort == kKeinOrt) return;
    const std::string_view token = orte.token(t->ort);
    if (t->typ == OPERATOR && !orte.hinweis_gemerkt()) {
        // A builtin written where a variable was meant: alone ("x = ln;") or before an
        // assignment ("ln = 0;", which reads as ln applied to "= 0").
        const bool name = !token.empty() && ist_buchstabe(token[0]);
        if (name && !t->links && (!t->rechts || (ist_zuweisung(t->rechts) && !t->rechts->links))) {
            orte.merke_hinweis(t->ort, "'" + std::string(token) +
                                           "' ist ein eingebauter Name und keine Variable "
                                           "(zebo reca -R " +
                                           std::string(token) + ")");
        } else if (token == "printf" && !t->links && t->rechts && t->rechts->typ == TERMLIST) {
            orte.merke_hinweis(t->ort, awk_hinweis("printf"));
        } else if (t->oper == &mal && t->izahl == 1 && !t->links) {
            orte.merke_hinweis(t->ort, awk_hinweis("/"));
        }
    }
    if (orte.gemerkt()) return;
    if (text.empty()) {
        if (t->typ == AUFRUF) {
            text = "Laufzeitfehler beim Aufruf von '" + std::string(token) + "'";
        } else {
            text = "Laufzeitfehler bei '" + std::string(token) + "'";
            if (t->typ == OPERATOR && !token.empty() && ist_buchstabe(token[0]))
                text += " (eingebauter Name, zebo reca -R " + std::string(token) + ")";
        }
    }
    orte.merke(t->ort, std::move(text));
}

// `zahl`: the argument's number, the number of arguments, or the result's type.
void Reca::aufruf_fehlgeschlagen(const Term* knoten, const Fun* f, Aufruffehler art,
                                 uint64_t zahl) {
    std::string t;
    const std::string name = f ? f->name : std::string(orte.token(knoten->ort));
    switch (art) {
        case Aufruffehler::zu_tief:
            t = "Verschachtelung zu tief beim Aufruf von '" + name + "' (Rekursion ohne Ende?)";
            break;
        case Aufruffehler::argument:
            t = "das " + std::to_string(zahl) + ". Argument von '" + name +
                "' laesst sich nicht uebergeben";
            break;
        case Aufruffehler::anzahl:
            t = "'" + name + "' ist mit " + std::to_string(f->anz) +
                (f->anz == 1 ? " Argument" : " Argumenten") + " definiert und bekommt " +
                std::to_string(zahl);
            break;
        case Aufruffehler::ohne_rumpf:
            t = "'" + name + "' ist deklariert, aber nicht definiert";
            break;
        case Aufruffehler::ergebnis:
            t = "'" + name + "' gibt einen Wert zurueck, den reca nicht weitergibt (typ " +
                std::to_string(zahl) + ")";
            break;
    }
    knoten_fehlgeschlagen(knoten, std::move(t));
}

void Reca::anw_fehlgeschlagen(const Anw* a, Anwfehler art, uint32_t typ) {
    if (!a || orte.gemerkt()) return;
    const std::string wort(orte.token(a->ort));
    const std::string typ_text =
        typ == NONE ? " (typ 0: kein Wert)" : " (typ " + std::to_string(typ) + ")";
    std::string t;
    switch (art) {
        case Anwfehler::keiner: t = "Laufzeitfehler in der Anweisung '" + wort + "'"; break;
        case Anwfehler::bedingung:
            t = "die Bedingung von " + wort + " ist keine Zahl" + typ_text;
            break;
        case Anwfehler::rueckgabe:
            t = "return gibt einen Wert, den eine Funktion nicht zurueckgeben kann" + typ_text;
            break;
        case Anwfehler::status:
            t = "return ausserhalb einer Funktion gibt den Status des Laufs und braucht eine "
                "ganze Zahl" +
                typ_text;
            break;
        case Anwfehler::speicher: t = "Speicherbudget erschoepft"; break;
    }
    orte.merke(a->ort, std::move(t));
}

void Reca::ohne_wert(const Term* knoten, std::string_view name) {
    if (knoten->ort == kKeinOrt) return;
    if (const char* h = awk_hinweis(name)) orte.merke_hinweis(knoten->ort, h);
    std::string text = "'" + std::string(name) + "' hat noch keinen Wert";
    const std::string g = gemeint(name, eigene_namen(true));
    if (!g.empty()) text += "; " + g;
    orte.merke(knoten->ort, std::move(text));
}

// The names of the program's own, for "gemeint: ...".
std::vector<std::string_view> Reca::eigene_namen(bool nur_mit_wert) const {
    std::vector<std::string_view> v;
    for (const Fun& f : fun) v.push_back(f.name);
    for (const Var& g : var)
        if (!nur_mit_wert || g.typ() != VNONE) v.push_back(g.name);
    if (!stapel.empty() && stapel.oben.fun >= 0 &&
        static_cast<size_t>(stapel.oben.fun) < fun.size()) {
        const Fun& f = fun[static_cast<size_t>(stapel.oben.fun)];
        for (size_t i = 1; i < f.namen.size() && i < stapel.oben.anzahl; ++i)
            if (!nur_mit_wert || stapel.oben.slots[i].typ() != VNONE) v.push_back(f.namen[i]);
    }
    return v;
}

// The lines that point at what failed while running, once, after the messages.
void Reca::laufort_melden() {
    if (!orte.gemerkt() && !orte.hinweis_gemerkt()) return;
    std::string vorsatz;
    switch (orte.abschnitt) {
        case Laufabschnitt::prolog: vorsatz = "im prolog: "; break;
        case Laufabschnitt::epilog: vorsatz = "im epilog: "; break;
        case Laufabschnitt::ohne_eingabe: vorsatz = "ohne Eingabe: "; break;
        case Laufabschnitt::zeilen: {
            std::string name = lauf_.ein_name_;
            if (lauf_.eigene_ein_) {  // the prolog chose the input with EIN
                for (const Var& v : var)
                    if (v.name == "EIN" && v.typ() == VTEXT) name = std::string(v.wert.sicht());
            }
            const int64_t n = lauf_.eingabe_ ? lauf_.eingabe_->gelesen() : lauf_.strom_zeilen_;
            vorsatz = "eingabezeile " + std::to_string(n) + " von " +
                      (name.empty() ? std::string("stdin") : name) + ": ";
            break;
        }
        case Laufabschnitt::lesen: break;
    }
    if (meldungen) orte.melde(*meldungen, vorsatz);
    orte.vergiss();
}

// The lines that point at what failed while reading; 1.
int Reca::programm_fehler() {
    std::ostream* m = zu_tief_ ? echte_meldungen_ : meldungen;
    if (m) orte.melde(*m);
    orte.vergiss();
    return 1;
}

}  // namespace zebo
