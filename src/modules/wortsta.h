// wortsta's parts that tests reach: the table of distinct words and the sort in a child
// process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zebo {

// Counts words in a table whose size follows the number of distinct words: each word's bytes
// are kept once, whole, whatever their length. It holds no more than a bound: a new word that
// would take it past the bound is not counted, and the caller empties the table into the sort.
class Worttabelle {
public:
    explicit Worttabelle(uint64_t grenze = UINT64_MAX) : grenze_(grenze) {}

    // Counts one occurrence of `wort` (not empty). False, counting nothing, when the word is
    // new and the table would hold more than its bound with it.
    bool zaehle(std::string_view wort);
    // How often `wort` was counted; 0 for a word never seen.
    uint64_t anzahl(std::string_view wort) const;

    size_t verschiedene() const { return eintraege_.size(); }
    // The bytes the table holds.
    uint64_t belegt() const {
        return platz_.capacity() * sizeof(uint32_t) + eintraege_.capacity() * sizeof(Eintrag) +
               text_.capacity();
    }
    // Forgets every word; the memory stays for the next ones.
    void leere();
    // The distinct words and their counts, in the order the words first came.
    template <class F>
    void jedes(F&& f) const {
        for (const Eintrag& e : eintraege_)
            f(std::string_view(text_.data() + e.anfang, e.laenge), e.anzahl);
    }

private:
    struct Eintrag {
        uint64_t streu, anfang, laenge, anzahl;
    };
    static constexpr uint32_t kLeer = UINT32_MAX;
    static constexpr size_t kAnfang = 64;  // slots of a new table
    static uint64_t streuwert(std::string_view w);
    // The slot that holds `wort`, or the empty slot where it would go.
    size_t suche(std::string_view wort, uint64_t h) const;
    // What the table would hold at most while it takes a new word of n bytes.
    uint64_t bedarf(size_t n) const;

    uint64_t grenze_;
    std::vector<uint32_t> platz_;  // slot -> entry, kLeer for none; at most half full
    std::vector<Eintrag> eintraege_;
    std::string text_;  // the bytes of all distinct words, one after another
};

// How the sort in a child process went.
enum class Kindlauf { ok, nicht_gestartet, fehlgeschlagen };

// Runs `programm` as "zebo recsort stdin stdout ss=<steuerung>" with the descriptor ein_fd as
// its input and aus_fd as its output; what it writes on its error stream ends in *nachricht.
Kindlauf sortiere_im_kind(const char* programm, int ein_fd, int aus_fd,
                          const std::string& steuerung, std::string* nachricht);

}  // namespace zebo
