// Where the builtins that read from outside put what they read: a text into the variable named
// on the left or into the result, lines into a text vector.
#pragma once

#include <cstdio>
#include <utility>

#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

// With a variable: it becomes TEXT holding the text and the result is IZAHL 0; without one
// the text is the result. Returns 0.
inline int text_ablegen(Var* v, Wert&& text, Wert* e) {
    if (!v) {
        *e = std::move(text);
        return 0;
    }
    in_var(v, std::move(text));
    e->setze_izahl(0);
    return 0;
}

// The variable takes the lines as its SVECTOR: a vector it holds already takes them in place
// (every variable sharing it sees them), any other value gives way to a new vector.
inline void zeilen_ablegen(Var* v, SVektor* zeilen) {
    if (SVektor* alt = v->svector()) {
        alt->swap(*zeilen);
        return;
    }
    Wert neu;
    neues_objekt<SVektorObj>(&neu, SVECTOR)->v.swap(*zeilen);
    in_var(v, std::move(neu));
}

// A stream closed when it goes out of scope, also when the budget ends the run.
struct OffeneDatei {
    FILE* f;
    explicit OffeneDatei(FILE* datei) : f(datei) {}
    OffeneDatei(const OffeneDatei&) = delete;
    OffeneDatei& operator=(const OffeneDatei&) = delete;
    ~OffeneDatei() {
        if (f) std::fclose(f);
    }
};

}  // namespace zebo
