// The general help tables of the program, printed for "zebo", "zebo -h" and "zebo -H".
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// Overview rows shared by both levels: the ways to ask for help, the shape of a call and the
// modules grouped by task. There is no closing rule, so the table after it must supply one. The //
// Kommentar in the call line matches lies_aufruf, which stops reading arguments at the first one
// that begins with //. For ein= and aus=, lies_aufruf treats stdin, std, con or an empty value as
// standard input, and stdout, std, con or empty as standard output. A missing aus= also means
// standard output.
constexpr const char* kUebersicht[] = {
    kRegel,
    " | Programm ZEBO  (Textdateien konvertieren, selektieren, sortieren, zaehlen) |",
    " |    Aufruf der Hilfe:                                                       |",
    " |    ZEBO [-h]         diese Hilfe                                           |",
    " |    ZEBO  -H          ausfuehrliche Hilfe                                   |",
    " |    ZEBO modul [-h]   kleine Hilfe        zu dem Modul                      |",
    " |    ZEBO modul  -H    ausfuehrliche Hilfe zu dem Modul                      |",
    " | ZEBO  steuert mit dem Aufruf                                               |",
    " |    zebo modul ein=eingabe aus=ausgabe sf=SteuerFile    // Kommentar        |",
    " |                                       ss=SteuerString                      |",
    " | folgende Module (Dateibearbeitungsfunktionen):                             |",
    " | * progammiersprachliche Bearbeitung:                                       |",
    " |      recapis    Zeilen  bearbeiten                                         |",
    " | * sortieren:                                                               |",
    " |      recsort    Zeilen  sortieren                                          |",
    " |      titsort    Titel   sortieren                                          |",
    " | * selektieren:                                                             |",
    " |      recsel     Zeilen  selektieren                                        |",
    " |      titsel     Titel   selektieren                                        |",
    " | * konvertieren:                                                            |",
    " |      charcon    Zeichen konvertieren                                       |",
    " |      dos2win    Zeichen konvertieren                                       |",
    " |      win2dos    Zeichen konvertieren                                       |",
    " |      ansi2utf   Zeichen konvertieren                                       |",
    " |      utf2ansi   Zeichen konvertieren                                       |",
    " |      trim       Blanks  am Zeilenende ausfuegen                            |",
    " |      muscon     Muster  konvertieren                                       |",
    " |      reccon     Zeilen  konvertieren                                       |",
    " |      addsub     Strings an Dateinanfang und -ende ein- und ausfuegen       |",
    " | * Statistik:                                                               |",
    " |      charsta                                                               |",
    " |      utfsta                                                                |",
    " |      recsta                                                                |",
    " |      katsta                                                                |",
    " |      wortsta                                                               |",
    " |      hexdump                                                               |",
};

// Short ending: only the closing rule, so the short help is the overview alone inside one frame.
// Because kUebersicht ends without a rule, dropping this array would leave the short help open at
// the bottom.
constexpr const char* kKurzSchluss[] = {
    kRegel,
};

// Long ending, opened by an empty framed row as a gap after the module list. The positional rules
// follow lies_aufruf: three positionals fill input, output and control, two fill input and output,
// one fills the control, and a fourth is refused with a message naming it. A positional that meets
// a slot already filled by a keyword form is reported as arg doppelt. Trace of the example:
// -sa=A;b=B gives the control a=A;b=B, then ein and aus fill input and output. A bare -i is taken
// as the invers switch, while -iEinFn fills the input slot with EinFn.
constexpr const char* kAusfuehrlich[] = {
    " |                                                                            |",
    " | Allgemeiner Aufruf:                                                        |",
    " | ZEBO modul eingabe ausgabe steuerung // kommentar                          |",
    " |      (Je nach Terminalprogramm wie Dosbox, Powershell oder Linux-Bash      |",
    " |       muessen Parameter quotiert werden.)                                  |",
    " | modul:    reca    /recsort /recsel  /titsort /titsel                       |",
    " |          /muscon  /reccon  /addsub                                         |",
    " |          /charcon /dos2win /win2dos /ansi2utf /utf2ansi /trim              |",
    " |          /charsta /utf8sta /recsta  /katsta   /wortsta  /hexdump           |",
    " | eingabe: ein=fn1 oder ein=stdin                                            |",
    " |          der Eingabeparameter ist erforderlich, ausser bei recapis         |",
    " | ausgabe: aus=fn2 oder aus=stdout                                           |",
    " |          der Ausgabeparameter ist im Weglassfall aus=stdout                |",
    " |          in der Appendvariante aus+=fn2  wird die ausgabe angehaengt       |",
    " | io=      io=std setzt ein=stdin und aus=stdout                             |",
    " |          io=fn  setzt zunaechst ein=fn und aus=~tmp                        |",
    " |          und loescht nach Bearbeitung dann fn und benennt ~tmp nach fn um  |",
    " | steuerung: ss=SteuerString                                                 |",
    " |            sf=SteuerFile                                                   |",
    " | Die nicht in Schluesselwortnotation eingegebenen Parameter                 |",
    " | koennen auch als Stellungsparameter eingegebenen werden.                   |",
    " | 3 Stellungsparameter werden Eingabe, Ausgabe und SteuerString zugeordnet   |",
    " | 2 Stellungsparameter werden Eingabe und Ausgabedatei zugeordnet            |",
    " |   steuerung muss dann Schluesselwortparameter sein                         |",
    " | 1 Stellungsparameter wird Steuerstring zugeordnet.                         |",
    " | Die Schluesselwortparameter koennen an beliebiger Stelle stehen.           |",
    " | Kurzschreibweisen der Schluesselwortparameter (beliebte Unixkonvention):   |",
    " |            -iEinFn      -oAusFn                                            |",
    " |            i=EinFn      o=AusFn                                            |",
    " |            if=EinFn     of=AusFn                                           |",
    " |            in=EinFn     out=AusFn                                          |",
    " |            ein=EinFn    aus=AusFn                                          |",
    " |     statt  ss=Steuerstring auch -sSteuerString                             |",
    " |     statt  sf=SteuerFile   auch -fSteuerFile                               |",
    " | Beispiele:                                                                 |",
    " | ZEBO charcon -sa=A;b=B     ein  aus                                        |",
    " | Fragen und Fehlerberichte: an die Betreuer von ZEBO                        |",
    " | Quelltext, Tests und Beispiele liegen dem Programm bei.                    |",
    " | Bitte Aufruf, Eingabeausschnitt und Meldungen mitschicken.                 |",
    kRegel,
};

}  // namespace

// Lowercase name: the overview plus the bare closing rule.
const HilfeTabelle help_zebo{{kUebersicht, kKurzSchluss}};
// Capital name: the overview plus the long part. Both tables begin with kUebersicht, so a module
// added there shows in the short and the long help alike, while the call rules in kAusfuehrlich
// appear only in the table with the capital name.
const HilfeTabelle Help_zebo{{kUebersicht, kAusfuehrlich}};
// clang-format on

}  // namespace zebo
