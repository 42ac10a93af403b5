// Freeing shared objects, the pool of text objects, and the setters of values that make or
// reuse an object.
#include "reca/wert.h"

namespace zebo {
namespace {

// Text objects whose last reference went keep their buffer for the next text, so that a
// program that builds a text per line allocates nothing once it runs.
class TextPool {
public:
    ~TextPool() {
        for (TextObj* t : frei_) delete t;
    }
    TextObj* nimm() {
        if (frei_.empty()) return new TextObj();
        TextObj* t = frei_.back();
        frei_.pop_back();
        t->refs = 1;
        return t;
    }
    void gib(TextObj* t) {
        if (frei_.size() < kAnzahl && t->s.capacity() <= kGroesse) {
            t->s.clear();
            frei_.push_back(t);
        } else {
            delete t;
        }
    }

private:
    static constexpr size_t kAnzahl = 64;
    static constexpr size_t kGroesse = size_t{1} << 16;
    std::vector<TextObj*> frei_;
};

TextPool& pool() {
    static TextPool p;
    return p;
}

}  // namespace

void gib_frei(Objekt* o) {
    if (o->art == TEXT)
        pool().gib(static_cast<TextObj*>(o));
    else
        delete o;
}

TextObj* neuer_text() { return pool().nimm(); }

void Wert::setze_bruch(const Bruch& b) {
    if (typ == RZAHL && obj->refs == 1) {
        static_cast<BruchObj*>(obj)->b = b;
        return;
    }
    Objekt* neu = new BruchObj(b);
    setze_objekt(RZAHL, neu);
}

void Wert::setze_text(std::string_view s) {
    if (typ == TEXT && obj->refs == 1) {
        static_cast<TextObj*>(obj)->s.assign(s.data(), s.size());
        return;
    }
    TextObj* t = neuer_text();
    try {
        t->s.assign(s.data(), s.size());
    } catch (...) {
        gib_frei(t);
        throw;
    }
    setze_objekt(TEXT, t);
}

Text& Wert::eigene_kopie() {
    const TextObj* t = static_cast<const TextObj*>(obj);
    TextObj* kopie = neuer_text();
    try {
        kopie->s = t->s;
    } catch (...) {
        gib_frei(kopie);
        throw;
    }
    setze_objekt(TEXT, kopie);
    return kopie->s;
}

}  // namespace zebo
