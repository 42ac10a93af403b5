// Help tables of charcon, the conversion by table.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// The opening frame and title, which come first in both tables.
constexpr const char* kCharconBeide1[] = {
    kRegel,
    " | Programm CHARCON  konvertiert Zeichenfolgen byteweise nach einer Tabelle   |",
};

// Only the long help puts this label over the call lines, so Help_charcon places it between
// kCharconBeide1 and kCharconBeide2 and help_charcon leaves it out.
constexpr const char* kCharconNurLang1[] = {
    " | Aufruf:                                                                    |",
};

// The two ways to give the control, a string with ss= or a file with sf=. These rows are shown in
// both helps, and the long one adds further call forms after them.
constexpr const char* kCharconBeide2[] = {
    " | zebo charcon ein=fn1 aus=fn2 ss=SteuerString                               |",
    " | zebo charcon ein=fn1 aus=fn2 sf=SteuerFile                                 |",
};

// The short help's tail: a typ= call, a one-line example, a pointer to the long help with -H, and
// the closing frame. Printed, the example reads ss=\r\n=\n, which by its own text turns each CR LF
// into LF. Because a doubled backslash in source prints as one, rows with escapes hold fewer
// trailing blanks than the rows around them.
constexpr const char* kCharconNurKurz1[] = {
    " | zebo charcon ein=fn1 aus=fn2 typ=dos2win      (eingebaute Konvertierung)   |",
    " | SteuerString: alt=neu;alt=neu;...    z.B. ss=\\r\\n=\\n  (CR LF durch LF)     |",
    " | zebo charcon -H                      ausfuehrliche Hilfe                   |",
    kRegel,
};

// The full reference covers the same-file and append forms, invers, the built-in typ= conversions,
// statement syntax, separators, string forms, escapes, examples and notes, and it ends with the
// frame. The typ=latin15_utf8 note and the typ=test row describe latin15_utf8_tabelle and
// kTestTabelle in eingebaute_texte.cpp (abc=3, a=A, \00=\00; bytes 82, 84, 91 and 93 as quotation
// marks), so a change to either table needs the matching change here. Rows with escapes look
// shorter in source, yet their printed width must match the other rows for the border to line up.
constexpr const char* kCharconNurLang2[] = {
    " | zebo charcon ein=fn1 aus=fn1 ss=SteuerString                               |",
    " |      (gleiche Datei: die Ausgabe geht nach ~TMP, dann wird fn1 ersetzt)    |",
    " | zebo charcon ein=fn1 aus+=fn2 ss=SteuerString                              |",
    " |      (aus+= haengt die Ausgabe an fn2 an)                                  |",
    " | zebo charcon ein=fn1 aus=fn2 sf=SteuerFile invers=1   (oder -invers, -i)   |",
    " |      (invers: neu wird gesucht und durch alt ersetzt)                      |",
    " | Eingebaute Konvertierungen mit typ= (oder -t):                             |",
    " |   typ=dos2win  typ=win2dos     Codepage 850  <-> Codepage 1252             |",
    " |   typ=dos2utf  typ=utf2dos     Codepage 850  <-> UTF-8                     |",
    " |   typ=win2utf  typ=utf2win     Codepage 1252 <-> UTF-8                     |",
    " |   typ=iso2utf  typ=utf2iso     ISO-8859-15   <-> UTF-8                     |",
    " |   typ=trim                     Blanks am Zeilenende entfernen              |",
    " |   typ=latin15_utf8             eingebaute Tabelle Latin-1 -> UTF-8         |",
    " |   typ=test                     kleine Testtabelle                          |",
    " |   Diese Module gibt es auch direkt, z.B.  zebo dos2win ein aus             |",
    " | Steuerung: eine Folge von Anweisungen  alt=neu                             |",
    " |   Jedes Vorkommen von alt in der Eingabe wird durch neu ersetzt,           |",
    " |   alle anderen Bytes werden unveraendert kopiert (auch Binaerdateien).     |",
    " |   neu darf leer sein: dann wird alt entfernt.                              |",
    " |   Es gilt die erste passende Anweisung, nicht die laengste:                |",
    " |   laengere alt-Strings vor ihre Anfaenge schreiben (ab=X vor a=Y).         |",
    " | Trennung: ; im SteuerString trennt die Anweisungen:  a=A;b=B               |",
    " |           ; im SteuerFile beginnt einen Kommentar bis zum Zeilenende,      |",
    " |             also steht dort nur eine Anweisung je Zeile:  a=A ; Kommentar  |",
    " | Strings: eine Folge von Elementen; Blanks, Tabs und Zeilenwechsel          |",
    " |   zwischen den Elementen zaehlen nicht (a b ist dasselbe wie ab),          |",
    " |   so darf eine Anweisung ueber mehrere Zeilen gehen.                       |",
    " |   'text' oder \"text\": jedes Byte gilt wie geschrieben, auch Blank, = und ; |",
    " |   text ohne Quoten: bis Blank, Tab, Zeilenwechsel, =, ; oder Quote         |",
    " |   In beiden Formen beginnt \\ ein Escape.                                   |",
    " | Escapes:                                                                   |",
    " |   \\41  \\x41       Byte hexadezimal (zwei Ziffern)                          |",
    " |   \\o101           Byte oktal (drei Ziffern)                                |",
    " |   \\z065           Byte dezimal (drei Ziffern)                              |",
    " |   \\i01000001      Byte binaer (acht Ziffern)                               |",
    " |   \\u20ac          Unicode mit 4 Hexziffern, als UTF-8                      |",
    " |   \\U0001f600      Unicode mit 8 Hexziffern, als UTF-8                      |",
    " |   \\[20ac]         Unicode mit 1 bis 7 Hexziffern, als UTF-8                |",
    " |   \\n  \\r  \\t  \\s  Zeilenvorschub, Wagenruecklauf, Tabulator, Blank         |",
    " |   \\q  \\Q  \\k      '  \"  \\   (einfache, doppelte Quote, Backslash)          |",
    " |   \\\\  \\;  \\=      \\ vor jedem anderen Zeichen: das Zeichen selbst          |",
    " |   Achtung: \\1a ist das Byte 1A, \\ab das Byte AB; dezimal darum mit \\z      |",
    " | Beispiele:                                                                 |",
    " |   \\r\\n=\\n             CR LF durch LF ersetzen                              |",
    " |   \\1a=                das Byte 1A (DOS-Dateiende) entfernen                |",
    " |   ' '=\\n               Blank durch Zeilenwechsel ersetzen                  |",
    " |   a '\\62c'=ABC        abc durch ABC ersetzen                               |",
    " |   'a;b'=c  a\\;b=c     die drei Bytes a ; b durch c ersetzen                |",
    " |   In einem SteuerFile ueber zwei Zeilen:                                   |",
    " |     'laengerer Text' =                                                     |",
    " |     'Laengerer Text' ; verbesserte Lesbarkeit                              |",
    " | zebo charcon -sa=A;b=B  ein  aus        a durch A, b durch B               |",
    " | zebo charcon ein aus typ=dos2win -i     wie zebo win2dos ein aus           |",
    " | Hinweise:                                                                  |",
    " |   Ein SteuerFile ist eine Textdatei, meist mit einer Anweisung je Zeile;   |",
    " |   hinter dem ; ist der Rest der Zeile Kommentar. Die ganze Datei gilt.     |",
    " |   Es gibt nur eine Steuerung: ss= (-s) oder sf= (-f), nicht beide.         |",
    " |   invers=1 (-invers, -i) tauscht alt und neu in jeder Anweisung:           |",
    " |   x=abc ersetzt dann jedes abc durch x.                                    |",
    " |   aus+=fn2 (auch out+=, o+=, of+=) haengt an eine vorhandene Datei an.     |",
    " |   Zeichenfolgen duerfen jedes Byte enthalten, auch Zeilenwechsel und 00.   |",
    " |   Eine leere Steuerung kopiert die Eingabe unveraendert;                   |",
    " |   eine leere Eingabedatei wird gemeldet: Eingabedatei ist leer!            |",
    " |   typ=latin15_utf8 wandelt die Bytes 80 bis FF nach UTF-8 (wie Latin-1,    |",
    " |   aber 82, 84, 91, 93 als typografische Anfuehrungszeichen).               |",
    " |   typ=test ist die Tabelle: abc=3, a=A, \\00=\\00                            |",
    " | Meldungen: eingabe_anz (gelesene Bytes), CHARCON hat n Strings             |",
    " |            konvertiert, ausgabe_anz (geschriebene Bytes)                   |",
    kRegel,
};

}  // namespace

// Short help: title, the two call lines and the short tail with its -H pointer, printed as three
// parts.
const HilfeTabelle help_charcon{{kCharconBeide1, kCharconBeide2, kCharconNurKurz1}};
// Long help: the same title, then the label before the shared call lines, then the full reference
// in place of the short tail, so the -H pointer does not appear here.
const HilfeTabelle Help_charcon{
    {kCharconBeide1, kCharconNurLang1, kCharconBeide2, kCharconNurLang2}};
// clang-format on

}  // namespace zebo
