/*
 * Keeps the files a run writes by name, each stamped with a write count, and holds at most a set
 * number open at once. datei opens a file on first use or takes up again one that was put in place
 * early. At the limit, mach_platz first puts in place the least recently written open file that
 * replaces one. schliesse and beende end files, and offen_ counts the entries marked open, so it
 * changes with every flag.
 */
#include "reca/dienste/schreibdateien.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>

namespace zebo {

// With a soft limit of 1024 the result is (1024 - 64) / 2 = 480. A limit of 64 or less gives 1,
// and a failed query or an unlimited one gives 1024.
size_t schreibdateien_grenze() {
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return 1024;
    const rlim_t frei = r.rlim_cur > 64 ? (r.rlim_cur - 64) / 2 : 1;
    return frei < 1 ? 1 : frei > 1024 ? 1024 : static_cast<size_t>(frei);
}

Schreibdateien::Schreibdateien(size_t offen_hoechstens)
    : offen_hoechstens_(offen_hoechstens < 1 ? 1 : offen_hoechstens) {}

Schreibdateien::~Schreibdateien() {
    for (auto& [name, d] : dateien_) d->ziel.verwirf();
}

bool Schreibdateien::mach_platz(std::string* fehler) {
    Datei* alt = nullptr;
    for (auto& [name, d] : dateien_)
        if (d->offen && d->ziel.ersetzt() && (!alt || d->zuletzt < alt->zuletzt)) alt = d.get();
    if (!alt) return true;  // only streams and devices: they stay open
    if (!alt->ziel.setze_ein(fehler)) return false;
    alt->offen = false;
    --offen_;
    return true;
}

Zieldatei* Schreibdateien::datei(const std::string& name, std::string* fehler) {
    auto it = dateien_.find(name);
    Datei* d = it == dateien_.end() ? nullptr : it->second.get();
    if (d && d->offen) {
        d->zuletzt = ++uhr_;
        return &d->ziel;
    }
    // When mach_platz finds no candidate it still returns true, and the file is opened beyond the
    // limit.
    if (offen_ >= offen_hoechstens_ && !mach_platz(fehler)) return nullptr;
    std::unique_ptr<Datei> neu;
    if (!d) {
        neu = std::make_unique<Datei>();
        d = neu.get();
    }
    // Taken up again: the file holds what was written so far, and the result starts from it.
    const bool ok =
        neu ? d->ziel.oeffne(name) : d->ziel.oeffne_ersetzend(aufgeloest(name), name, true);
    if (!ok) {
        *fehler = std::strerror(errno);
        if (!d->ziel.ordner().empty())
            *fehler += " (keine temporaere datei im ordner " + d->ziel.ordner() + " anlegbar)";
        return nullptr;
    }
    // The entry is added only after the open succeeded, so a failed first open leaves no entry
    // behind.
    if (neu) dateien_.emplace(name, std::move(neu));
    d->offen = true;
    d->zuletzt = ++uhr_;
    ++offen_;
    return &d->ziel;
}

int Schreibdateien::schliesse(const std::string& name, std::string* fehler) {
    auto it = dateien_.find(name);
    if (it == dateien_.end()) return 1;
    // The entry leaves the table first, so the next datei for this name treats it as new and
    // empties it. A file already put in place early needs no second setze_ein.
    std::unique_ptr<Datei> d = std::move(it->second);
    dateien_.erase(it);
    if (!d->offen) return 0;
    --offen_;
    return d->ziel.setze_ein(fehler) ? 0 : -1;
}

std::vector<std::string> Schreibdateien::beende(bool erfolg) {
    std::vector<std::string> meldungen;
    std::string grund;
    for (auto& [name, d] : dateien_) {
        if (!d->offen) continue;
        if (!erfolg) {
            if (d->ziel.ersetzt())
                meldungen.push_back(
                    "schreibe-Datei " + name +
                    (d->ziel.war_da() ? " bleibt unveraendert" : " nicht angelegt") +
                    " (Lauf fehlgeschlagen)");
            d->ziel.verwirf();
        } else if (!d->ziel.setze_ein(&grund)) {
            meldungen.push_back("schreibe-Datei " + name + ": " + grund);
        }
    }
    dateien_.clear();
    offen_ = 0;
    return meldungen;
}

}  // namespace zebo
