// Why a reader stops before the end of its input: the run's output is lost (a write to it
// failed, or it is a pipe whose reader has gone), so that reading on would only burn time; or
// one line, record or file would not fit into the memory budget ZEBO_MEM. The readers of base
// ask here once per block; the run frame and the read-error message report what they found.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zebo {

// The run frame names the output before the module runs; null ends the watch. Without a watch
// (a module called on its own) nothing is ever lost.
void bewache_ausgabe(FILE* f);

// Called by the writers after a failed write to `f`; counts only for the watched output.
void ausgabe_fehlgeschlagen(FILE* f);

// For the readers, once per block: true when the output is lost; the reader then ends its
// input there, and eingabe_abgebrochen() says so afterwards.
bool ausgabe_verloren();
bool eingabe_abgebrochen();

// For the readers before they grow a buffer to `bytes` for one line, record or file: false
// when that passes the budget; it is then noted for the next read-error message.
bool passt_ins_budget(uint64_t bytes);
// True once after passt_ins_budget said no: the read error is the budget's.
bool budget_ueberschritten_abholen();

// The text of the budget message for one `was` ("zeile", "satz", "datei") that does not fit,
// naming ZEBO_MEM and a larger setting; starts with a blank, ends with a line feed.
std::string budget_meldung(std::string_view was);

}  // namespace zebo
