// The sort module object behind recsort (lines) and titsort (title records): the parsed sort
// keys and the building of one record's fixed-width key.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "base/argumente.h"

namespace zebo {

// The source tag of the sort modules' messages.
inline constexpr std::string_view kSortQuelle = "src\\sort";

// One sort field: where its text lies in the line and how it is read.
struct Sortfeld {
    int32_t spalte = 1;  // byte position, or with `tab` the cell number, from 1
    int32_t len = 20;    // width of this field's part of the key
    int32_t tab = -1;    // column separator byte, -1 for none
    int32_t zahl = 0;
    int32_t roem = 0;
    int32_t datum = 0;
    int32_t signatur = 0;
    int32_t ignore = 0;
    std::string kat;  // titsort: the field is read from the first line beginning with this
};

class Sort {
public:
    explicit Sort(std::ostream* m) : meldungen(m) {}

    int recsort(Argumente* a);
    int titsort(Argumente* a);

    // Parses a control text into `felder`, `auf` and `sortkontrolle_fn`, and sets
    // `sortrec_len`. 0, or 1 after a message.
    int init(const char* text);

    // Writes field f's part of the key (f.len bytes at `teil`) from one line of text; a part
    // that the field does not reach keeps what is there (the fill).
    void bilde_teil(const Sortfeld& f, std::string_view zeile, unsigned char* teil) const;

    // The value of a Roman numeral: blanks skipped, then the run of I V X L C D M (any case).
    static int64_t roem(std::string_view text);

    std::vector<Sortfeld> felder;
    std::ostream* meldungen;
    int32_t auf = 1;  // 1 ascending, anything else descending
    int32_t sortrec_len = 0;
    std::string sortkontrolle_fn;  // file that receives the keys, empty for none
};

}  // namespace zebo
