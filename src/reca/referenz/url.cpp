// The reference entries of the builtins of reca/builtins/url.cpp: fetching over HTTPS.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Every example URL begins with /, so HOST is empty and the expected messages come from the failed
// name lookup, needing no network. Each expected message starts with the host and site lines, the
// site being the text after the first /. The two geturl failures differ only in the final line.
// Without V it is "geturl fehler'URL'" under 6406; with V it has a blank before the quote, under
// 6405. ageturl ends with a plain "geturl fehler".
constexpr Eintrag kUrlEintraege[] = {
    {.name = "geturl",
     .kurz = "holt ein Dokument ueber HTTPS, die ganze Antwort als Text",
     .formen = "geturl URL\n"
               "V geturl URL",
     .operanden = "URL: ein Text HOST oder HOST/PFAD, ohne https:// und ohne Port; HOST ist ein "
                  "Name oder eine IP-Adresse, PFAD der Rest hinter dem ersten /\n"
                  "V: eine Variable; sie wird ein Text mit der Antwort",
     .ergebnis = "ohne V der TEXT der Antwort, mit V die IZAHL 0. Die Antwort ist alles, was "
                 "der Server schickt: Statuszeile, Kopfzeilen, Leerzeile und Inhalt, Byte fuer "
                 "Byte (auch eine Antwort in Stuecken, chunked, bleibt so).",
     .meldungen = "\"geturl benoetigt 1 rechtes textargument !!!\"  URL fehlt\n"
                  "\"geturl fehler\"  URL ist kein Text\n"
                  "\"operanden fehlen bei getfile2\"  V ist keine Variable\n"
                  "\"geturl fehler'URL'\"  ohne V: der Abruf scheitert\n"
                  "\"geturl fehler 'URL'\"  mit V: der Abruf scheitert\n"
                  "Davor nennt der Abruf den Grund (src/geturl):\n"
                  "\"host und site duerfen keine leerzeichen, zeilenenden oder steuerzeichen "
                  "enthalten\"\n"
                  "\"TLS-Bibliothek (libssl.so.3, libcrypto.so.3) nicht ladbar: GRUND\"\n"
                  "\"zertifikat von HOST nicht anerkannt: GRUND\"\n"
                  "\"TLS-Verbindung gescheitert mit HOST: GRUND\"\n"
                  "\"TLS nicht verfuegbar\"\n"
                  "\"schreibfehler zu HOST: GRUND\", \"lesefehler von HOST: GRUND\"\n"
                  "\"keine Antwort von HOST in 30 Sekunden\"\n"
                  "\"abruf von HOST nach 300 Sekunden abgebrochen\"\n"
                  "\"antwort von HOST unvollstaendig: kuerzer als angekuendigt\"  weniger Bytes, "
                  "als Content-Length oder chunked ankuendigen\n"
                  "\"verbindung zu HOST ohne TLS-Abschluss beendet, bevor die antwort "
                  "vollstaendig war\"\n"
                  "\"antwort von HOST passt nicht in das Speicherbudget von ...\"  (ZEBO_MEM)\n"
                  "Ohne src/geturl und Nummer:\n"
                  "\"error bei gethostbyname: HOST\"  HOST leer oder unbekannt\n"
                  "\"Error bei creating socket\", \"Error bei connecting to server\"\n"
                  "\"Error SSL_new(ctx)\", \"Error SSL_connect(ssl)\"  vor einer TLS-Meldung",
     .hinweis = "Jeder Aufruf schreibt zuerst \"host: HOST\" und \"site: PFAD\" in die "
                "Meldungen. Gesendet wird eine Anfrage GET /PFAD an Port 443; das Zertifikat des "
                "Servers muss zu HOST passen und von einer Stelle kommen, der das System traut "
                "(SSL_CERT_FILE und SSL_CERT_DIR aendern das). Schweigt der Server 30 Sekunden "
                "oder dauert der Abruf mehr als 300, bricht er ab. Die Antwort waechst bis zum "
                "Speicherbudget.",
     .beispiele = {{.programm = R"($ = geturl "/index.html";)",
                    .ausgabe = "",
                    .meldung = "host: \n"
                               "site: index.html\n"
                               "error bei gethostbyname: \n"
                               "src/reca6406 geturl fehler'/index.html'\n",
                    .status = 1},
                   {.programm = R"(seite geturl "/x";)",
                    .ausgabe = "",
                    .meldung = "host: \n"
                               "site: x\n"
                               "error bei gethostbyname: \n"
                               "src/reca6405 geturl fehler '/x'\n",
                    .status = 1}}},

    {.name = "ageturl",
     .kurz = "holt ein Dokument ueber HTTPS, seine Zeilen in einen SVECTOR",
     .formen = "V ageturl URL",
     .operanden = "V: eine Variable; sie wird ein SVECTOR (einer, den sie schon haelt, wird "
                  "wiederverwendet)\n"
                  "URL: ein Text HOST oder HOST/PFAD, wie bei geturl",
     .ergebnis = "IZAHL: die Zahl der Zeilen. Jede Zeile der Antwort (Statuszeile und "
                 "Kopfzeilen eingeschlossen, ihr Ende als leere Zeile) ist ein Element ohne "
                 "ihr \"\\n\" oder \"\\r\\n\"; ein einzelnes CR bleibt. Nach einem letzten "
                 "Zeilenende folgt kein leeres Element.",
     .meldungen = "\"operanden fehlen bei ageturl\"  V oder URL fehlt, oder URL ist kein Text\n"
                  "\"geturl fehler\"  der Abruf scheitert (nach der Meldung des Abrufs, wie "
                  "bei geturl)\n"
                  "\"operanden fehlen bei agetfile\"  V ist keine Variable (erst nach dem "
                  "Abruf geprueft)",
     .hinweis = "Anders als bei agetfile tragen die Elemente kein Zeilenende. Scheitert der "
                "Abruf, bleibt V, wie es war. Meldungen, Zertifikat und Fristen wie bei geturl.",
     .beispiele = {{.programm = R"(n = zeilen ageturl "/robots.txt";)",
                    .ausgabe = "",
                    .meldung = "host: \n"
                               "site: robots.txt\n"
                               "error bei gethostbyname: \n"
                               "src/reca6413 geturl fehler\n",
                    .status = 1}}},
};

}  // namespace

// Returns a view of the whole table, sized from the array, valid for the whole run.
std::span<const Eintrag> referenz_url() { return kUrlEintraege; }

}  // namespace zebo
