// The environment variables zebo reads, for the ENVIRONMENT section of the man page. Every
// variable the program reads belongs here (tests/dist/handbuch.sh checks the sources for it).
#include "frontend/hilfe.h"

namespace zebo {
namespace {

// Each entry pairs a variable name with a paragraph of German prose. Unlike the help tables, these
// are plain texts without frame rows, written as adjacent literals that the compiler joins into
// one string. Worked values: ZEBO_MEM=512M means 512 × 1024 × 1024 = 536870912 bytes, and at the
// WAV format named under ZEBO_BEEP one second of sound takes 44100 × 2 = 88200 bytes. The
// ZEBO_COUNTS text quotes the recsort message, and the TMPDIR text refers to the ZEBO_MEM budget,
// so a change to either behaviour touches more than one entry.
constexpr Umgebungsvariable kUmgebung[] = {
    {"ZEBO_MEM",
     "Das Speicherbudget eines Laufs: eine ganze Zahl von Bytes, wahlweise mit K, M oder G "
     "(Potenzen von 1024), zum Beispiel ZEBO_MEM=512M. Ohne die Variable ein Viertel des "
     "physischen Speichers. Es begrenzt die Daten, die ein Lauf zugleich haelt (Texte, Vektoren "
     "und Listen eines reca-Programms); ein Lauf, der es ueberschreiten wuerde, endet mit einer "
     "Meldung und Status 1. Ein unlesbarer Wert beendet zebo, bevor ein Modul laeuft."},
    {"ZEBO_BEEP",
     "Wohin die Melodien von reca (melodie, melodie1) gehen: ohne die Variable auf das "
     "Tongeraet (ALSA), wenn eines da ist, sonst still und ohne Warten; off: still und ohne "
     "Warten; ein Name, der auf .wav endet: in diese WAV-Datei (16 Bit mono, 44100 Hz), die die "
     "erste Melodie eines Laufs anlegt und jede weitere verlaengert. Jeder andere Wert gilt wie "
     "keiner. Die Meldungszeilen der Noten sind in jedem Fall dieselben."},
    {"ZEBO_PROGRESS",
     "0 schaltet die Fortschrittsanzeige ab. Sonst zeigt zebo bei langen Laeufen eine "
     "Statuszeile auf der Standardfehlerausgabe (Prozent der gelesenen Eingabe, MiB/s, "
     "Restzeit), wenn die Standardfehlerausgabe ein Terminal ist, die Ausgabe des Moduls "
     "nicht dorthin geht und die Eingabe eine Datei ist: bei einer benannten Ausgabedatei "
     "(zebo reca gross.txt aus.txt ... am Terminal), einer Pipe oder /dev/null als Ausgabe, "
     "gleich wohin die Standardausgabe geht; nicht aber, wenn die Ausgabe auf dieses Terminal "
     "geht (stdout dort, /dev/stderr, /dev/tty). Sie erscheint erst nach etwa einer Sekunde "
     "und wird vor den Meldungen des Moduls geloescht."},
    {"ZEBO_COUNTS",
     "0 schaltet die Schlusszaehlungen der Module ab, fuer Skripte: \"N Zeilen bearbeitet\", "
     "\"RECSORT hat n Zeilen sortiert\" und die Zaehlungen und Statistiken, die jedes andere "
     "Modul am Ende unter seine Meldungen schreibt. Ein Lauf, der sonst nichts zu melden hat, "
     "schreibt dann nichts auf die Standardfehlerausgabe, auch nicht die Leerzeile am Ende. "
     "Die Meldungen von Fehlern und Warnungen (etwa UEBERLAUF BEI PLUS, kein sync) und was ein "
     "reca-Programm selbst meldet ($$) bleiben immer. Jeder andere Wert, oder keiner, laesst "
     "die Zaehlungen an."},
    {"SSL_CERT_FILE",
     "Eine Datei mit den Zertifikaten, denen geturl und ageturl von reca vertrauen, statt der "
     "des Systems. Ein Server muss ein Zertifikat fuer den abgerufenen Host zeigen, das auf "
     "eines davon zurueckgeht; sonst scheitert der Abruf."},
    {"SSL_CERT_DIR",
     "Ein Ordner mit vertrauten Zertifikaten fuer geturl und ageturl, wie bei SSL_CERT_FILE."},
    {"TMPDIR",
     "Ordner fuer die temporaeren Dateien; ohne die Variable /tmp. Sie haben dort keinen Namen "
     "und verschwinden mit dem Lauf, wie immer er endet: die Laeufe von recsort und titsort, "
     "wenn die Eingabe das Speicherbudget uebersteigt; eine Pipe, die hexdump von ihrem Ende "
     "her liest; die letzten Bytes einer Pipe, die addsub fuer subend zurueckhaelt, wenn es "
     "mehr als das halbe Budget sind; die Wortlisten von wortsta; das ganze "
     "Ergebnis, das eine Ausgabedatei in einem Ordner ueberschreibt, in dem der Benutzer keine "
     "Datei anlegen darf. Die temporaere Datei einer anderen Ausgabedatei liegt neben ihr."},
};

}  // namespace

// Returns a view over all seven entries, in the order they are declared here. The array has static
// storage duration, so the span stays valid for the whole run. The span takes its length from the
// array, so a new entry needs no change in this function.
std::span<const Umgebungsvariable> umgebungsvariablen() { return kUmgebung; }

}  // namespace zebo
