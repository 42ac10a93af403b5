// The run's outside world: what is made on first use and dropped with the run.
#include "reca/lauf.h"

#include "reca/builtins/zeichnung.h"
#include "reca/dienste/schreibdateien.h"
#include "reca/dienste/ton.h"

namespace zebo {

Lauf::Lauf() = default;
Lauf::~Lauf() = default;

// Needs ein_strom_ to be set. When getline fails at end of input or on a read error, *ziel is
// emptied and bad() tells the two apart: 1 for end, -1 for a read error.
int Lauf::strom_lies(Text* ziel) {
    if (!std::getline(*ein_strom_, puffer_)) {
        ziel->clear();
        return ein_strom_->bad() ? -1 : 1;
    }
    // Dropping a trailing '\r' makes the line "a\r" (read from "a\r\n") come out as "a\n", the
    // same as a plain LF line.
    if (!puffer_.empty() && puffer_.back() == '\r') puffer_.pop_back();
    ziel->assign(puffer_.data(), puffer_.size());
    ziel->push_back('\n');
    return 0;
}

Zeichnung& Lauf::neue_zeichnung() {
    // Assigning a new object destroys any drawing still held.
    zeichnung_ = std::make_unique<Zeichnung>();
    return *zeichnung_;
}

std::unique_ptr<Zeichnung> Lauf::nimm_zeichnung() { return std::move(zeichnung_); }

Tonausgabe& Lauf::ton() {
    // Made on the first call only; later calls return the same object.
    if (!ton_) ton_ = std::make_unique<Tonausgabe>();
    return *ton_;
}

Schreibdateien& Lauf::schreibdateien() {
    if (!schreibdateien_)
        schreibdateien_ = std::make_unique<Schreibdateien>(schreibdateien_grenze());
    return *schreibdateien_;
}

}  // namespace zebo
