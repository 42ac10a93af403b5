// The reca reference: every example of it runs and gives exactly what it says, every name of
// the language has its entry (and every entry names a name), the printed form keeps its width,
// and `zebo reca -R` prints it.
#include "reca/referenz/referenz.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../kind.h"
#include "reca/namen.h"

namespace zebo {
namespace {

namespace fs = std::filesystem;

struct Lauf {
    std::string aus, fehler;
    int status = -1;
};

std::string lies(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void schreibe(const fs::path& p, std::string_view inhalt) {
    std::ofstream f(p, std::ios::binary);
    f.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

// Runs zebo with these arguments in a fresh empty folder (the files given made in it first),
// standard input empty, the melodies silent.
Lauf starte(const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string_view>>& dateien = {}) {
    char muster[] = "/tmp/zebo-referenz-XXXXXX";
    Lauf l;
    const char* ordner = ::mkdtemp(muster);
    if (!ordner) {
        ADD_FAILURE() << "kein temporaerer Ordner";
        return l;
    }
    const fs::path dir = ordner;
    for (const auto& [name, inhalt] : dateien) schreibe(dir / name, inhalt);
    // Standard output and error go to files outside the folder the program sees.
    const fs::path aus = dir.string() + ".aus", fehler = dir.string() + ".fehler";
    zebo_test::Kind k;
    k.argv = {zebo_test::zebo_exe()};
    k.argv.insert(k.argv.end(), args.begin(), args.end());
    k.umgebung = {"ZEBO_BEEP=off", "ZEBO_PROGRESS=0"};
    k.ordner = dir.string();
    k.wecker = 60;
    k.kanal[0] = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    k.kanal[1] = ::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    k.kanal[2] = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = zebo_test::starte_kind(k);
    int st = 0;
    if (pid > 0 && ::waitpid(pid, &st, 0) == pid && WIFEXITED(st)) l.status = WEXITSTATUS(st);
    for (int fd : k.kanal) ::close(fd);
    l.aus = lies(aus);
    l.fehler = lies(fehler);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::remove(aus, ec);
    fs::remove(fehler, ec);
    return l;
}

// The messages of a run without the run frame's closing line end and the line count.
std::string meldungen_von(std::string fehler) {
    if (fehler.ends_with('\n')) fehler.pop_back();
    const size_t zaehler = fehler.rfind(" Zeilen bearbeitet\n");
    if (zaehler != std::string::npos && zaehler + 19 == fehler.size()) {
        size_t anfang = fehler.find_last_not_of("0123456789", zaehler - 1);
        anfang = anfang == std::string::npos ? 0 : anfang + 1;
        if (anfang == 0 || fehler[anfang - 1] == '\n') fehler.erase(anfang);
    }
    return fehler;
}

void pruefe_beispiel(const Beispiel& b) {
    if (b.programm.empty()) return;
    SCOPED_TRACE("Programm: " + std::string(b.programm));
    std::vector<std::pair<std::string, std::string_view>> dateien;
    std::vector<std::string> args = {"reca"};
    if (!b.eingabe.empty()) {
        dateien.emplace_back("ein.txt", b.eingabe);
        args.insert(args.end(), {"ein.txt", "stdout"});
    }
    if (!b.datei.empty()) dateien.emplace_back(std::string(b.datei), b.datei_inhalt);
    std::istringstream parameter{std::string(b.parameter)};
    for (std::string p; parameter >> p;) args.push_back(p);
    args.push_back("ss=" + std::string(b.programm));
    const Lauf l = starte(args, dateien);
    EXPECT_EQ(l.aus, b.ausgabe);
    const std::string m = meldungen_von(l.fehler);
    if (b.meldung.empty()) {
        EXPECT_EQ(m, "") << "Meldungen";
    } else {
        EXPECT_TRUE(m.starts_with(b.meldung)) << "Meldungen:\n" << m;
    }
    EXPECT_EQ(l.status, b.status);
}

// The examples of the chapters from the theme `von` on up to the theme `bis` (exclusive; empty:
// to the end). The examples start some hundred processes, which take a while under the
// sanitizers: three test suites share them, so that ctest runs them side by side.
void pruefe_beispiele(std::string_view von, std::string_view bis) {
    bool dabei = false;
    for (const Referenzthema& t : referenz_themen()) {
        dabei = (dabei || t.name == von) && t.name != bis;
        if (!dabei) continue;
        for (const Eintrag& e : t.eintraege()) {
            SCOPED_TRACE(std::string(t.name) + ": " + std::string(e.name));
            for (const Beispiel& b : e.beispiele) pruefe_beispiel(b);
        }
    }
}

// The language: its chapter and the entries of its keywords, constants, variables, operators.
TEST(RecaReferenzSprache, JedesBeispielGibtGenauSeineAusgabe) {
    for (const Abschnitt& a : referenz_sprache()) {
        SCOPED_TRACE(std::string(a.titel));
        for (const Beispiel& b : a.beispiele) pruefe_beispiel(b);
    }
    pruefe_beispiele("schluesselworte", "arithmetik");
}

// The builtins that compute, up to the calendar.
TEST(RecaReferenzRechnen, JedesBeispielGibtGenauSeineAusgabe) {
    pruefe_beispiele("arithmetik", "vektor");
}

// The builtins from the vectors on: files, network, drawings, the extension.
TEST(RecaReferenzUmgebung, JedesBeispielGibtGenauSeineAusgabe) { pruefe_beispiele("vektor", ""); }

// Calls f for the entry's name and each of its further names.
template <typename F>
void je_name(const Eintrag& e, F f) {
    f(e.name);
    std::istringstream auch{std::string(e.auch)};
    for (std::string n; auch >> n;) f(std::string_view(n));
}

TEST(RecaReferenz, JederNameHatSeinenEintrag) {
    std::map<std::string, std::string> fehlend;  // theme -> names without an entry
    for (const Sprachname& s : sprachnamen()) {
        const Referenzthema* t = nullptr;
        const Eintrag* e = finde_eintrag(s.name, &t);
        const Referenzthema* soll = thema_des_builtins(s.name);
        if (!e) {
            const std::string thema = soll ? std::string(soll->name) : "sprache";
            fehlend[thema] += " " + std::string(s.name);
            continue;
        }
        EXPECT_EQ(t->art, s.art) << s.name << " steht im Kapitel " << t->name;
        if (soll) {
            EXPECT_EQ(t, soll) << s.name << " steht nicht im Thema " << soll->name;
        }
    }
    for (const auto& [thema, namen] : fehlend)
        ADD_FAILURE() << "ohne Eintrag (" << thema << "):" << namen;
}

TEST(RecaReferenz, JederEintragNenntNamenDerSprache) {
    std::set<std::string_view> namen(referenz_satzzeichen().begin(), referenz_satzzeichen().end());
    for (const Sprachname& s : sprachnamen()) namen.insert(s.name);
    std::map<std::string, std::string> gesehen;  // name -> the entry that serves it
    for (const Referenzthema& t : referenz_themen())
        for (const Eintrag& e : t.eintraege())
            je_name(e, [&](std::string_view n) {
                EXPECT_TRUE(namen.count(n)) << "'" << n << "' (" << t.name << ") ist kein Name";
                auto [it, neu] = gesehen.emplace(std::string(n), std::string(e.name));
                EXPECT_TRUE(neu) << "'" << n << "' hat zwei Eintraege: " << it->second << ", "
                                 << e.name;
            });
    for (std::string_view z : referenz_satzzeichen())
        EXPECT_TRUE(finde_eintrag(z)) << "'" << z << "' ohne Eintrag";
}

// Printable ASCII and short lines: German in ae, oe, ue, and 80 columns in a terminal.
void pruefe_zeilen(std::string_view was, std::string_view text, size_t breite) {
    size_t nr = 0;
    std::istringstream z{std::string(text)};
    for (std::string zeile; std::getline(z, zeile);) {
        ++nr;
        EXPECT_LE(zeile.size(), breite) << was << ", Zeile " << nr << ": " << zeile;
        for (char c : zeile)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << was << ", Zeile " << nr << ": " << zeile;
    }
}

TEST(RecaReferenz, EintraegeSindVollstaendigUndSchmal) {
    for (const Referenzthema& t : referenz_themen())
        for (const Eintrag& e : t.eintraege()) {
            const std::string was = std::string(t.name) + ": " + std::string(e.name);
            EXPECT_FALSE(e.kurz.empty()) << was << ": ohne Kurztext";
            EXPECT_FALSE(e.formen.empty()) << was << ": ohne Formen";
            EXPECT_FALSE(e.beispiele[0].programm.empty()) << was << ": ohne Beispiel";
            for (const Beispiel& b : e.beispiele) pruefe_zeilen(was, b.programm, kZeilenbreite);
        }
    // Programs are printed as they are; everything else is broken to fit, and bytes that
    // would not show are written as escapes.
    pruefe_zeilen("Referenz", ganze_referenz(), 78);
}

TEST(RecaReferenz, ZeboRecaR) {
    const Lauf ganz = starte({"reca", "-R"});
    EXPECT_EQ(ganz.status, 0);
    EXPECT_EQ(ganz.aus, ganze_referenz());
    EXPECT_EQ(ganz.fehler, "");

    const Lauf substr = starte({"reca", "-R", "substr"});
    EXPECT_EQ(substr.status, 0);
    EXPECT_EQ(substr.aus, eintrag_text(*finde_eintrag("substr")));
    // A further name of an entry finds it too; so does a symbol.
    EXPECT_EQ(starte({"reca", "-R", "&3"}).aus, eintrag_text(*finde_eintrag("&0")));
    EXPECT_TRUE(starte({"reca", "-R", "+="}).aus.starts_with("+=  -  "));

    const Lauf vertippt = starte({"reca", "-R", "substrr"});
    EXPECT_EQ(vertippt.status, 1);
    EXPECT_EQ(vertippt.aus, "");
    EXPECT_EQ(vertippt.fehler, "reca -R: unbekannter Name 'substrr'; gemeint: substr?\n");
    const Lauf fern = starte({"reca", "-R", "qqqqqq"});
    EXPECT_EQ(fern.status, 1);
    EXPECT_EQ(fern.fehler,
              "reca -R: unbekannter Name 'qqqqqq'; zebo reca -R zeigt alle Namen\n");
    // recapis is reca.
    EXPECT_EQ(starte({"recapis", "-R", "substr"}).aus, substr.aus);
}

}  // namespace
}  // namespace zebo
