// The entry of modules that are named in the module table but not built yet.
#include <ostream>

#include "frontend/module_table.h"
#include "modules/module.h"

namespace zebo {

int nicht_verfuegbar(Argumente* a) {
    const Modul* m = finde_modul(static_cast<Modulcode>(a->modul));
    *a->meldungen << "Modul " << (m ? m->name : std::string_view("?"))
                  << " ist in dieser Version noch nicht verfuegbar\n";
    return 1;
}

}  // namespace zebo
