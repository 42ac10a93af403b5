// Vectors, texts and cells: the five vector kinds made on a variable that holds nothing yet,
// `push_back` and `clear` on text vectors, the text operations on a variable's text (or the
// current line "&"), and the integer and text cells that IZAHLPTR and TEXTPTR refer to.
//
// Vectors are made and grown only here (neuer_vektor, setze_vektor_groesse): the compiler
// of this build takes their growing for a use after free, which it is not. The warning stays off
// to the end of this file only, also where the file is compiled in one unit with others.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// Builds the object in a fresh Wert and sizes it before moving it into *w. If setze_vektor_groesse
// throws BudgetErschoepft, neu is destroyed and *w keeps whatever it held.
template <class O>
void mache_vektor(Wert* w, uint32_t typ, uint64_t n) {
    Wert neu;
    neues_objekt<O>(&neu, typ);
    setze_vektor_groesse(neu, n);
    *w = std::move(neu);
}

// Stores one list element into element k of the vector; false for a value of a type the
// kind does not take.
bool speichere_element(Wert* vektor, size_t k, const Wert& x) {
    // Each case checks the element type first and writes only when k is below the current size. An
    // index at or past the size stores nothing but still returns true, so the caller goes on
    // without a message.
    switch (vektor->typ) {
        case BVECTOR:
            if (x.typ != IZAHL) return false;
            if (k < vektor->bvector()->size())
                (*vektor->bvector())[k] = static_cast<uint8_t>(static_cast<uint64_t>(x.izahl));
            return true;
        case IVECTOR:
            if (x.typ != IZAHL) return false;
            if (k < vektor->ivector()->size()) (*vektor->ivector())[k] = x.izahl;
            return true;
        case FVECTOR:
            // Float vectors also take integers, converted to double; for example 3 is stored as
            // 3.0. Fractions are refused here.
            if (x.typ != IZAHL && x.typ != FZAHL) return false;
            if (k < vektor->fvector()->size())
                (*vektor->fvector())[k] = x.typ == IZAHL ? static_cast<double>(x.izahl) : x.fzahl;
            return true;
        case RVECTOR:
            if (x.typ != RZAHL) return false;
            if (k < vektor->rvector()->size()) (*vektor->rvector())[k] = x.rzahl();
            return true;
        case SVECTOR:
            if (x.typ != TEXT) return false;
            if (k < vektor->svector()->size()) (*vektor->svector())[k] = x.txt();
            return true;
        default: return false;
    }
}

// Indexed by the selector of Vector, 0 to 4, in the same order as kArt, and sent with message
// number 6120 plus that selector.
constexpr const char* kElementFehler[] = {
    " Bvector init: elementfehler\n", " Ivector init: elementfehler\n",
    " Fvector init: elementfehler\n", " Rvector init: elementfehler\n",
    " Ivector init: elementfehler\n",
};

}  // namespace

namespace {

// Used for the four non-text kinds. The check against max_size comes before the cast, so the value
// cast to size_t always fits and a huge n throws rather than being cut short.
template <class V>
void groesse(V* v, uint64_t n) {
    if (n > v->max_size()) throw BudgetErschoepft{};
    v->resize(static_cast<size_t>(n));
}

}  // namespace

namespace {

// Texts that left a text vector, with their buffers, for the next vector that grows: a split
// into a varying number of pieces line by line then allocates nothing. Only small buffers
// are kept, and only so many (at most 64 KiB of the memory budget).
std::vector<Text>& vorrat() {
    // One pool is shared by every text vector. As a function-local static it is built on first
    // use.
    static std::vector<Text> v;
    return v;
}

}  // namespace

// When shrinking, texts come off the back and go to the pool where they qualify. When growing,
// pooled texts are used first and new empty texts only once the pool is empty. Example: a vector
// of 5 small texts cut to 2 gives three texts to the pool; a later vector grown from 0 to 3 takes
// those three, cleared.
void setze_text_anzahl(SVektor* v, size_t n) {
    std::vector<Text>& vr = vorrat();
    while (v->size() > n) {
        // At most 256 texts, each with a capacity of at most 256, are pooled, so the pool holds at
        // most 256 * 256 bytes. Larger buffers are freed by pop_back.
        if (vr.size() < 256 && v->back().capacity() <= 256) vr.push_back(std::move(v->back()));
        v->pop_back();
    }
    // This check runs after any shrinking and before any growing, so a too-large n throws before
    // the vector has grown.
    if (n > v->max_size()) throw BudgetErschoepft{};
    while (v->size() < n) {
        if (vr.empty()) {
            v->emplace_back();
        } else {
            // A pooled text is taken from the back of the pool and cleared: it comes back empty
            // but keeps its buffer.
            v->push_back(std::move(vr.back()));
            vr.pop_back();
            v->back().clear();
        }
    }
}

// Copies each piece in stuecke into an owned text of v, one element per piece, sized by
// setze_text_anzahl. The copies are made before stuecke is cleared and quelle is emptied; after
// that, v alone holds the elements.
void SVektorObj::verkoerpere() {
    const size_t n = stuecke.size();
    setze_text_anzahl(&v, n);
    for (size_t k = 0; k < n; ++k) v[k].assign(stuecke[k].data(), stuecke[k].size());
    stuecke.clear();
    quelle.leere();
}

// With no left operand, a new empty text vector is made in *neu. Otherwise the variable is looked
// up by its fast slot first and then by the general lookup. Any value that is not already a text
// vector is replaced by a new empty one. Null is returned only when neither lookup finds the
// variable.
SVektorObj* text_vektor_obj(Reca& reca, Term* links, Wert* neu) {
    if (!links) {
        neuer_vektor(neu, SVECTOR, 0);
        return neu->svektor_obj();
    }
    Var* ziel = reca.schneller_slot(links);
    if (!ziel && !(ziel = reca.variable(links))) return nullptr;
    if (ziel->typ() != VSVECTOR) neuer_vektor(&ziel->wert, SVECTOR, 0);
    return ziel->wert.svektor_obj();
}

// Returns a text vector of exactly n elements for the caller to overwrite. Without a left operand
// it is new, in *neu. Otherwise it is the variable's own vector, with its views dropped and then
// resized.
SVektor* text_vektor_fuer(Reca& reca, Term* links, size_t n, Wert* neu) {
    if (!links) {
        neuer_vektor(neu, SVECTOR, n);
        return neu->svector();
    }
    SVektorObj* o = text_vektor_obj(reca, links, neu);
    if (!o) return nullptr;
    // The elements are written anew: views the vector held go without becoming texts.
    o->stuecke.clear();
    // Emptying quelle together with stuecke leaves the object holding only the owned texts in v.
    o->quelle.leere();
    SVektor* v = &o->v;
    // Texts in their own small buffer go at once, the others through setze_text_anzahl, which
    // keeps their buffers for later; new ones are empty texts.
    static const size_t kKlein = Text().capacity();
    if (v->size() > n) {
        // Trailing texts no larger than an empty text's own buffer are cut off directly. From the
        // first larger one down to n, setze_text_anzahl removes them and may pool their buffers.
        // Example: size 6, n 2, texts 5 and 4 small, text 3 large: k stops at 4, resize cuts to 4,
        // and setze_text_anzahl handles texts 3 and 2.
        size_t k = v->size();
        while (k > n && (*v)[k - 1].capacity() <= kKlein) --k;
        v->resize(k);
        if (k > n) setze_text_anzahl(v, n);
    } else if (v->size() < n) {
        // Growing here does not draw on the pool; resize adds empty texts.
        if (n > v->max_size()) throw BudgetErschoepft{};
        v->resize(n);
    }
    return v;
}

// Text vectors go through setze_text_anzahl so that they use the pool. A Wert of any other type is
// left as it is.
void setze_vektor_groesse(const Wert& w, uint64_t n) {
    switch (w.typ) {
        case BVECTOR: groesse(w.bvector(), n); break;
        case IVECTOR: groesse(w.ivector(), n); break;
        case RVECTOR: groesse(w.rvector(), n); break;
        case FVECTOR: groesse(w.fvector(), n); break;
        case SVECTOR:
            // Checked before the cast to size_t, for the same reason as in groesse.
            if (n > w.svector()->max_size()) throw BudgetErschoepft{};
            setze_text_anzahl(w.svector(), static_cast<size_t>(n));
            break;
        default: break;
    }
}

// Any typ other than the four numeric kinds yields a text vector. *w is overwritten.
void neuer_vektor(Wert* w, uint32_t typ, uint64_t n) {
    switch (typ) {
        case BVECTOR: mache_vektor<BVektorObj>(w, BVECTOR, n); break;
        case IVECTOR: mache_vektor<IVektorObj>(w, IVECTOR, n); break;
        case FVECTOR: mache_vektor<FVektorObj>(w, FVECTOR, n); break;
        case RVECTOR: mache_vektor<RVektorObj>(w, RVECTOR, n); break;
        default: mache_vektor<SVektorObj>(w, SVECTOR, n); break;
    }
}

// Bvector, Ivector, Fvector, Rvector, Svector (selector 0 ... 4): a vector of n default
// elements, or of the elements of a list, on a variable that holds nothing.
static int Vector(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert*) {
    // The left operand must be a variable and the right operand must be present. Its value is then
    // checked: it must evaluate, and an integer must not be negative.
    if (!links || links->typ != VARIABLE || reca.fehlt(rechts))
        return melde(reca.meldungen, kRecaQuelle, 6101, " Vector init err ( mit linksarg)\n");
    Wert r;
    if (reca.wert(rechts, &r) || (r.typ == IZAHL && r.izahl < 0))
        return melde_zahl(reca.meldungen, 6104, " Vector Fehler bei rechtsarg ", r.typ);
    Var* v = reca.variable(links);
    if (!v) return 1;
    // Only a variable that still holds nothing receives a vector. A variable holding a value of
    // any type is refused, so no existing value is replaced.
    if (v->typ() != VNONE)
        return melde_zahl(reca.meldungen, 6108, " vector init: typwechsel nicht kodiert ", v->typ());
    if (r.typ != IZAHL && r.typ != TERMLIST)
        return melde(reca.meldungen, kRecaQuelle, 6110,
                     " vector init: nur izahl oder termlist zulaessig\n");
    // This is null unless the right value is a list. The length is then the list's size; otherwise
    // it is the integer itself.
    std::vector<Term>* liste = r.termlist();
    if (sel < 0 || sel > 4)
        return liste ? melde(reca.meldungen, kRecaQuelle, 6112,
                             " vector init: ungueltiger vectortyp\n")
                     : 0;
    // For example, Ivector 3 gives three default elements, and Ivector of a three-element list
    // also gives three, filled from the list.
    const uint64_t n = liste ? liste->size() : static_cast<uint64_t>(r.izahl);
    // The size is passed to zaehle_schritte before anything is allocated. A nonzero result ends
    // the call with 1 and leaves the variable unchanged.
    if (zaehle_schritte(reca, n)) return 1;
    Wert vektor;
    static constexpr uint32_t kArt[] = {BVECTOR, IVECTOR, FVECTOR, RVECTOR, SVECTOR};
    // neuer_vektor throws BudgetErschoepft for an n the vector cannot hold.
    neuer_vektor(&vektor, kArt[sel], n);
    in_var(v, vektor);
    if (!liste) return 0;
    // The elements are evaluated with the vector already in place; an element that changes
    // the vector's size meanwhile cannot make a store reach outside it.
    Wert x;
    // The first element that fails to evaluate or has the wrong type ends the loop, with message
    // 6120 plus the selector (for example 6123 for Rvector). Elements already stored stay in the
    // vector.
    for (size_t k = 0; k < liste->size(); ++k) {
        if (reca.wert(&(*liste)[k], &x) || !speichere_element(&vektor, k, x))
            return melde(reca.meldungen, kRecaQuelle, 6120 + static_cast<int>(sel),
                         kElementFehler[sel]);
    }
    return 0;
}

// Takes no operands at all. The result in *e is a new integer cell. The table names Izahlptr and
// Intptr both lead here.
static int Izahlptr(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !reca.fehlt(rechts))
        return melde(reca.meldungen, kRecaQuelle, 6130, " operanden fehler bei Izahlptr \n");
    neues_objekt<ZahlZelle>(e, IZAHLPTR);
    return 0;
}

// Takes no operands. The result in *e is a new text cell.
static int Textptr(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !reca.fehlt(rechts))
        return melde(reca.meldungen, kRecaQuelle, 6132, " operanden fehler bei Textptr \n");
    neues_objekt<TextZelle>(e, TEXTPTR);
    return 0;
}

// The variable must already be a text vector; push_back does not create one. It appends a copy of
// the text and returns 0 as its value.
static int push_back_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!links || reca.fehlt(rechts))
        return melde(reca.meldungen, kRecaQuelle, 6140, " push_back ohne Argumente\n");
    Wert r;
    // The right operand is evaluated before the variable is looked up, so the type check sees the
    // variable as it is after that evaluation.
    if (links->typ != VARIABLE || reca.wert(rechts, &r) || r.typ != TEXT)
        return melde(reca.meldungen, kRecaQuelle, 6142, " push_back fehler !!!\n");
    Var* v = reca.variable(links);
    if (!v) return 1;
    if (v->typ() != VSVECTOR)
        return melde(reca.meldungen, kRecaQuelle, 6142, " push_back fehler !!!\n");
    v->svector()->emplace_back(r.txt());
    e->setze_izahl(0);
    return 0;
}

// Takes its variable as the right operand and no left one. It empties the text vector directly;
// none of the texts reach the pool.
static int clear_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts || rechts->typ != VARIABLE)
        return melde(reca.meldungen, kRecaQuelle, 6146, " clear fehler !!!\n");
    Var* v = reca.variable(rechts);
    if (!v) return 1;
    if (v->typ() != VSVECTOR)
        return melde(reca.meldungen, kRecaQuelle, 6146, " clear fehler !!!\n");
    v->svector()->clear();
    e->setze_izahl(0);
    return 0;
}

// String: the variable becomes a text of n bytes; what it held as text stays, the rest is NUL.
static int String(Reca& reca, int64_t, Term* links, Term* rechts, Wert*) {
    if (!links || reca.fehlt(rechts))
        return melde(reca.meldungen, kRecaQuelle, 6150,
                     " String linkes oder rechtes Argument fehlt\n");
    if (links->typ != VARIABLE)
        return melde(reca.meldungen, kRecaQuelle, 6152, " String linkes arg keine Var\n");
    Wert r;
    if (reca.wert(rechts, &r))
        return melde_zahl(reca.meldungen, 6154, " String Fehler bei rechtsarg ", r.typ);
    if (r.typ != IZAHL || r.izahl < 0)
        return melde_zahl(reca.meldungen, 6156, " String rechtsarg < 0 ",
                          r.typ == IZAHL ? r.izahl : 0);
    Var* v = reca.variable(links);
    if (!v) return 1;
    // A variable of any other type first becomes the empty text, so its old value is dropped. For
    // example, an integer variable given String 3 becomes three NUL bytes. A text "ab" given
    // String 4 keeps "ab" followed by two NULs.
    if (v->typ() != VTEXT) {
        v->wert.setze_text("");
    }
    setze_groesse(&v->text_schreibbar(), static_cast<uint64_t>(r.izahl), '\0');
    return 0;
}

// The text a text builtin reads: its evaluated left operand, or the current line.
namespace {

// Copies the current line into *w only when it holds text. Otherwise it returns false and the
// caller reports the type.
bool lies_zeile(const Var& zeile, Wert* w) {
    if (zeile.typ() != VTEXT) return false;
    *w = zeile.wert;
    return true;
}

}  // namespace

// The right operand is either a start alone, which takes the rest of the text, or a list [start,
// count]. On "hallo": 1 gives "allo", [1, 2] gives "al", and 5 gives the empty text. A count past
// the end is cut by substr.
static int substr_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.fehlt(rechts)) return melde(reca.meldungen, kRecaQuelle, 6160, " substr fehler\n");
    Wert l, r;
    if (links ? reca.wert(links, &l) || l.typ != TEXT : !lies_zeile(reca.globale(SLOT_ZEILE), &l))
        return melde_zahl(reca.meldungen, 6162, " find kein wert ", l.typ);
    if (reca.wert(rechts, &r))
        return melde_zahl(reca.meldungen, 6164, " substr fehler kein wert ", r.typ);
    // -1 means "to the end". Only the single-integer form leaves it at -1, because the list form
    // refuses a negative count.
    int64_t anf, anzahl = -1;
    if (std::vector<Term>* liste = r.termlist()) {
        Wert a, b;
        if (liste->size() != 2 || reca.wert(&(*liste)[0], &a) || a.typ != IZAHL ||
            reca.wert(&(*liste)[1], &b) || b.typ != IZAHL)
            return melde(reca.meldungen, kRecaQuelle, 6166, " substr fehler !!!\n");
        anf = a.izahl;
        anzahl = b.izahl;
        if (anzahl < 0) return melde_zahl(reca.meldungen, 6168, " substr anzahl < 0: ", anzahl);
    } else if (r.typ == IZAHL) {
        anf = r.izahl;
    } else {
        return melde_zahl(reca.meldungen, 6164, " substr fehler kein wert ", r.typ);
    }
    const std::string_view s = l.sicht();
    // The start may equal the length and then yields the empty text. A start beyond the length is
    // an error, unlike in find.
    if (anf < 0 || static_cast<uint64_t>(anf) > s.size())
        return melde_zahl(reca.meldungen, 6170, " substr start ausserhalb des textes: ", anf);
    e->setze_text(s.substr(static_cast<size_t>(anf),
                           anzahl < 0 ? std::string_view::npos : static_cast<size_t>(anzahl)));
    return 0;
}

// The result is the byte position of the first match at or after the start, or -1. On "abcabc",
// ["c", 3] gives 5, and "x" gives -1.
static int find_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.fehlt(rechts)) return melde(reca.meldungen, kRecaQuelle, 6174, " find fehler\n");
    Wert l, r;
    if (links ? reca.wert(links, &l) || l.typ != TEXT : !lies_zeile(reca.globale(SLOT_ZEILE), &l))
        return melde_zahl(reca.meldungen, 6176, " find kein wert ", l.typ);
    if (reca.wert(rechts, &r)) return melde_zahl(reca.meldungen, 6178, " find kein wert ", r.typ);
    int64_t anf = 0;
    Wert nadel;
    if (std::vector<Term>* liste = r.termlist()) {
        Wert b;
        if (liste->size() != 2 || reca.wert(&(*liste)[0], &nadel) || nadel.typ != TEXT ||
            reca.wert(&(*liste)[1], &b) || b.typ != IZAHL)
            return melde(reca.meldungen, kRecaQuelle, 6180, " find fehler !!!\n");
        anf = b.izahl;
        if (anf < 0) return melde_zahl(reca.meldungen, 6182, " find start < 0: ", anf);
    } else if (r.typ == TEXT) {
        nadel = std::move(r);
    } else {
        return melde_zahl(reca.meldungen, 6178, " find kein wert ", r.typ);
    }
    const std::string_view s = l.sicht();
    // A start past the end gives -1 instead of a message. A start equal to the length with an
    // empty needle gives the length.
    size_t f = static_cast<uint64_t>(anf) > s.size()
                   ? std::string_view::npos
                   : s.find(nadel.sicht(), static_cast<size_t>(anf));
    e->setze_izahl(f == std::string_view::npos ? -1 : static_cast<int64_t>(f));
    return 0;
}

// The TEXT variable that erase, append and resize change: the named one or "&"; null after
// the message.
namespace {

// Reports with the given number and the type it found. When the variable lookup itself returns
// null, that null is passed on with no message from here.
Var* text_var(Reca* r, Term* links, int nr, std::string_view text) {
    if (!links) {
        Var* zeile = &r->globale(SLOT_ZEILE);
        if (zeile->typ() == VTEXT) return zeile;
        melde_zahl(r->meldungen, nr, text, zeile->typ());
        return nullptr;
    }
    if (links->typ != VARIABLE) {
        melde_zahl(r->meldungen, nr, text, links->typ);
        return nullptr;
    }
    // Looked up only after the name is known to be a variable; the result must hold text.
    Var* v = r->variable(links);
    if (v && v->typ() != VTEXT) {
        melde_zahl(r->meldungen, nr, text, v->typ());
        return nullptr;
    }
    return v;
}

}  // namespace

// The right operand must be a list [position, count]. The first lookup reports a bad left operand
// before the operands are evaluated. The second lookup sees the variable as it stands after that
// evaluation.
static int erase_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Var* v = text_var(&reca, links, 6186, " linksarg fehler bei erase ");
    if (!v) return 1;
    Wert r, a, b;
    std::vector<Term>* liste = nullptr;
    if (reca.fehlt(rechts) || reca.wert(rechts, &r) || !(liste = r.termlist()) ||
        liste->size() != 2)
        return melde(reca.meldungen, kRecaQuelle, 6188, " erase arg fehler \n");
    if (reca.wert(&(*liste)[0], &a) || a.typ != IZAHL || reca.wert(&(*liste)[1], &b) ||
        b.typ != IZAHL)
        return melde(reca.meldungen, kRecaQuelle, 6190, " erase arg fehler !!!\n");
    // Evaluating the list elements may have changed or replaced the variable, so the size is read
    // only from this lookup.
    if (!(v = text_var(&reca, links, 6186, " linksarg fehler bei erase "))) return 1;
    const size_t n = v->text().size();
    if (a.izahl < 0 || static_cast<uint64_t>(a.izahl) > n)
        return melde_zahl(reca.meldungen, 6192, " erase position ausserhalb des textes: ", a.izahl);
    // The position may equal the length. A negative position or count is refused before erase is
    // reached.
    if (b.izahl < 0) return melde_zahl(reca.meldungen, 6194, " erase anzahl < 0: ", b.izahl);
    v->text_schreibbar().erase(static_cast<size_t>(a.izahl), static_cast<size_t>(b.izahl));
    e->setze_izahl(0);
    return 0;
}

// Appends either a text or a single byte. The result is the new length; for example, "ab" with
// "cd" gives 4.
static int append_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    // This lookup only refuses a bad left operand before the right one is evaluated; its pointer
    // is not kept.
    if (!text_var(&reca, links, 6196, " linksarg fehler bei apppend ")) return 1;
    Wert r;
    if (reca.fehlt(rechts) || reca.wert(rechts, &r) || (r.typ != TEXT && r.typ != BYTE))
        return melde_zahl(reca.meldungen, 6198, " rechtsarg von append kein text ", r.typ);
    // Looked up again: evaluating the operand may have changed the variable.
    Var* v = text_var(&reca, links, 6196, " linksarg fehler bei apppend ");
    if (!v) return 1;
    // r.sicht() is read twice, for data and size, from the same evaluated value.
    Text& t = v->text_schreibbar();
    if (r.typ == BYTE)
        t.push_back(static_cast<char>(r.byte));
    else
        t.append(r.sicht().data(), r.sicht().size());
    e->setze_izahl(static_cast<int64_t>(t.size()));
    return 0;
}

// The right operand is either a length or a list [length, fill text]. The new length is returned.
// For example, "ab" with [4, "xyz"] is padded with 'x' to length 4, and the result is 4.
static int resize_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!text_var(&reca, links, 6196, " linksarg fehler bei apppend ")) return 1;
    Wert r, n, fuell;
    char c = '\0';
    if (reca.fehlt(rechts) || reca.wert(rechts, &r))
        return melde_zahl(reca.meldungen, 6102, " rechtsarg von append kein IZAHL", r.typ);
    if (std::vector<Term>* liste = r.termlist()) {
        if (liste->size() != 2 || reca.wert(&(*liste)[0], &n) || n.typ != IZAHL ||
            reca.wert(&(*liste)[1], &fuell) || fuell.typ != TEXT)
            return melde_zahl(reca.meldungen, 6102, " rechtsarg von append kein IZAHL", r.typ);
        // Only the first byte of the fill text is used. An empty fill text leaves the fill at NUL.
        if (!fuell.txt().empty()) c = fuell.txt()[0];
    } else if (r.typ == IZAHL) {
        n = std::move(r);
    } else {
        return melde_zahl(reca.meldungen, 6102, " rechtsarg von append kein IZAHL", r.typ);
    }
    // The length is checked before the variable is looked up again, after every operand has been
    // evaluated.
    if (n.izahl < 0) return melde_zahl(reca.meldungen, 6103, " resize laenge < 0: ", n.izahl);
    Var* v = text_var(&reca, links, 6196, " linksarg fehler bei apppend ");
    if (!v) return 1;
    setze_groesse(&v->text_schreibbar(), static_cast<uint64_t>(n.izahl), c);
    e->setze_izahl(n.izahl);
    return 0;
}

// Vectors, strings and cells.
// clang-format off
const Builtin kVektor[] = {
    {"Bvector",       &Vector,          0},
    {"Ivector",       &Vector,          1},
    {"Fvector",       &Vector,          2},
    {"Rvector",       &Vector,          3},
    {"Svector",       &Vector,          4},
    {"Izahlptr",      &Izahlptr,        0},
    {"Intptr",        &Izahlptr,        0},
    {"Textptr",       &Textptr,         0},
    {"push_back",     &push_back_,      0},
    {"clear",         &clear_,          0},
    {"substr",        &substr_,         0},
    {"find",          &find_,           0},
    {"erase",         &erase_,          0},
    {"append",        &append_,         0},
    {"resize",        &resize_,         0},
    {"String",        &String,          0},
};
// clang-format on

std::span<const Builtin> builtins_vektor() { return kVektor; }

}  // namespace zebo

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
