// The run's outside world: the input the line loop reads (a file, or an input stream object),
// the program's output, the files a program writes besides it (the prolog's AUS; putfile and
// svg_close report a file they could not write here), the drawing it builds, the sound device,
// the compiled regular expressions, and the shield that keeps a run from reaching outside at
// all. The interpreter owns one per run; a builtin reaches it through Reca::lauf().
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "base/ausgabe.h"
#include "base/zieldatei.h"
#include "reca/eingabe.h"

namespace zebo {

class MusterVorrat;
class Schreibdateien;
class Tonausgabe;
struct Zeichnung;

class Lauf {
public:
    Lauf();
    ~Lauf();
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;

    // ---- Input
    // The input file (the run's, or the prolog's EIN), null for none.
    FILE* ein() const { return ein_; }
    // Its reader, null for an input stream object or no input (the builtins next, titel and
    // the assignment to POS move it).
    Eingabe* eingabe() const { return eingabe_.get(); }
    // The input object when there is no input file.
    std::istream* ein_strom() const { return ein_strom_; }
    // Its next line, with "\n" (a CR LF read as LF): 0; 1 at its end (*ziel emptied); -1 a
    // read error.
    int strom_lies(Text* ziel);

    // ---- Output
    // The program's output, null while none is open.
    Ausgabe* ausgabe() const { return ausgabe_.get(); }
    // Writes text to the program's output (or to the output stream object when there is
    // none); 0 (a write error is reported when the run ends).
    int ausgeben(std::string_view s) {
        if (ausgabe_)
            ausgabe_->schreibe(s);
        else if (aus_strom_)
            aus_strom_->write(s.data(), static_cast<std::streamsize>(s.size()));
        return 0;
    }
    // The text of the "$" lists being rendered, reused so lines allocate nothing. A list whose
    // element calls a function that writes "$" renders that one behind its own beginning and
    // cuts it off again once it is written.
    std::string& aus_puffer() { return aus_puffer_; }
    // Hands on what the run wrote to its output so far, before something else writes after it
    // (a command, a file that leads to a standard stream): false when that fails.
    bool ausgabe_weitergeben() { return !ausgabe_ || ausgabe_->leere(); }
    // A file a program writes (putfile, svg_close): one that leads to a standard stream comes
    // after what the run wrote there so far; false when that cannot be handed on.
    bool vor_datei(const Zieldatei& datei) {
        return datei.weg() != Weg::STROM || ausgabe_weitergeben();
    }
    // The files the program writes with schreibe (reca/dienste/schreibdateien.h), made by the
    // first one; they are put in place when the run ends.
    Schreibdateien& schreibdateien();
    // A file the program was asked to write and could not: the program goes on, the run ends
    // with status 1.
    void datei_verloren() { datei_verloren_ = true; }
    // Sets the output stream object alone (a test that runs statements without a run).
    void setze_aus_strom(std::ostream* s) { aus_strom_ = s; }

    // ---- Drawing and sound
    // The drawing from svg_open to svg_close; null while none is open.
    Zeichnung* zeichnung() const { return zeichnung_.get(); }
    // A new drawing; one still open is dropped.
    Zeichnung& neue_zeichnung();
    // Takes the open drawing out of the run (svg_close), or drops it when the result is not
    // kept.
    std::unique_ptr<Zeichnung> nimm_zeichnung();
    // Where the run's melodies sound (reca/dienste/ton.h), made by the first one.
    Tonausgabe& ton();
    // The compiled regular expressions of the run (builtins/regex.cpp), made by the first one.
    std::shared_ptr<MusterVorrat>& muster_vorrat() { return muster_vorrat_; }

    // ---- The shield
    // A run that must not reach outside the interpreter (fuzzing): the builtins that touch
    // files, processes, the network or the sound device refuse (Reca::abgeschirmt).
    void abschirmen() { abgeschirmt_ = true; }
    bool abgeschirmt() const { return abgeschirmt_; }

private:
    // The interpreter opens and closes what the run reads and writes.
    friend class Reca;

    FILE* ein_ = nullptr;
    FILE* aus_ = nullptr;
    std::ostream* aus_strom_ = nullptr;  // the output object when there is no output file
    std::unique_ptr<Eingabe> eingabe_;
    std::istream* ein_strom_ = nullptr;
    std::string puffer_;  // the line of the input object being read
    std::string ein_name_;
    int64_t strom_zeilen_ = 0;  // the lines read from an input object
    FILE* eigene_ein_ = nullptr;  // the prolog's EIN
    std::unique_ptr<Ausgabe> ausgabe_;
    Zieldatei eigene_aus_;  // the prolog's AUS
    std::string aus_puffer_;
    bool datei_verloren_ = false;
    bool abgeschirmt_ = false;
    std::unique_ptr<Zeichnung> zeichnung_;
    std::unique_ptr<Tonausgabe> ton_;
    std::shared_ptr<MusterVorrat> muster_vorrat_;
    std::unique_ptr<Schreibdateien> schreibdateien_;
};

}  // namespace zebo
