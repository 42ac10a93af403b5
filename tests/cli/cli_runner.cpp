// Runs the zebo executable on the case tables in tests/cli/**/*.cases and compares its
// output, messages, exit status and files with what each case expects.
//
// A table holds cases like this:
//   == charcon replaces one byte
//   args: charcon stdin stdout ss=b=X
//   stdin: abc\n
//   stdout: aXc\n
//   status: 0
// Keys: args (split at blanks; '...' keeps blanks; no escapes), stdin (fed through a pipe),
// file NAME (created in the case's fresh working directory), stdout, stderr (exact),
// stdout~, stderr~ (must occur), expect NAME (file content after the run), absent NAME,
// symlink NAME: TARGET, hardlink NAME: TARGET, fifo: NAME (made before the run), islink NAME: TARGET
// (after the run NAME is still a symbolic link to TARGET),
// status, env (NAME=VALUE set for the run), fsize (a file-size limit in bytes for the run,
// as "ulimit -f" sets it). Values other than args decode \n \r \t \\ \0 and \xHH; a
// repeated key appends. A key the runner does not know fails the case, so a typo cannot drop
// an expectation. A case is named after its table and its title, which must be unique there.
//
// reca programs under tests/cli/reca/<theme>/<case>.reca are cases too: the file is the
// program (run with sf=), and its comment lines state the expectation:
//   // ein: LINE       input line (a "\n" is added; "ein+:" adds none); no ein lines: no input
//   // aus: LINE       expected output line ("aus+:" without "\n")
//   // meldung: LINE   expected message line ("meldung+:" without "\n"); together they must
//                      be the whole of stderr (the run frame adds one "\n")
//   // meldung~: TEXT  must occur in stderr (then stderr is not compared whole)
//   // status: N       exit status (default 0)
//   // args: ...       further arguments, for example &0=x
//   // env: NAME=VALUE  an environment variable for the run
//   // datei NAME: LINE  a further file in the working directory (a "\n" is added)
//   // erwartet NAME: LINE  expected content of a file after the run (a "\n" is added)
//   // dialog: WORDS   runs "zebo reca -d" with these words on stdin instead
// A comment line "// KEY: ..." whose KEY is one word the runner does not know fails the case;
// comments with blanks before their colon are prose.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../kind.h"

namespace {

namespace fs = std::filesystem;

struct Fall {
    std::string name;
    std::string quelle;  // table file and line, for failure messages
    std::vector<std::string> args;
    std::string stdin_text;
    std::vector<std::pair<std::string, std::string>> dateien;
    std::map<std::string, std::string> erwartet;  // stdout, stderr
    std::vector<std::pair<std::string, std::string>> enthalten;  // stdout~, stderr~: each must occur
    std::vector<std::pair<std::string, std::string>> erwartete_dateien;
    std::vector<std::string> fehlende_dateien;
    std::vector<std::string> umgebung;  // NAME=VALUE
    std::vector<std::pair<std::string, std::string>> symlinks, hardlinks;  // name, target
    std::vector<std::string> fifos;
    std::vector<std::pair<std::string, std::string>> links_danach;
    long long fsize = -1;               // file-size limit for the run, -1 none
    int status = 0;
    std::string fehler;  // a fault of the case itself (unknown key, repeated title)
};

std::string dekodiere(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            r.push_back(s[i]);
            continue;
        }
        char c = s[++i];
        switch (c) {
            case 'n': r.push_back('\n'); break;
            case 'r': r.push_back('\r'); break;
            case 't': r.push_back('\t'); break;
            case '0': r.push_back('\0'); break;
            case 'x': r.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16))); i += 2; break;
            default: r.push_back(c);
        }
    }
    return r;
}

std::vector<std::string> zerlege(const std::string& s) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i == s.size()) break;
        std::string w;
        while (i < s.size() && s[i] != ' ') {
            if (s[i] == '\'') {
                size_t e = s.find('\'', i + 1);
                w += s.substr(i + 1, e - i - 1);
                i = e + 1;
            } else {
                w.push_back(s[i++]);
            }
        }
        r.push_back(w);
    }
    return r;
}

Fall lade_reca(const fs::path& datei) {
    Fall f;
    f.name = fs::relative(datei, ZEBO_CASES).replace_extension().string();
    f.quelle = f.name + ".reca";
    std::ifstream in(datei, std::ios::binary);
    std::stringstream ganz;
    ganz << in.rdbuf();
    std::string programm = ganz.str();
    f.dateien.push_back({"prog.reca", programm});
    std::string ein, aus, meldung, dialog;
    bool mit_ein = false, ganz_meldung = true;
    std::vector<std::string> extra;
    std::istringstream zeilen(programm);
    std::string zeile;
    while (std::getline(zeilen, zeile)) {
        if (zeile.rfind("// ", 0) != 0) continue;
        size_t dp = zeile.find(": ");
        std::string key = zeile.substr(3, dp == std::string::npos ? std::string::npos : dp - 3);
        if (dp == std::string::npos && !key.empty() && key.back() == ':') key.pop_back();
        std::string wert = dp == std::string::npos ? "" : dekodiere(zeile.substr(dp + 2));
        if (key == "ein") ein += wert + "\n", mit_ein = true;
        else if (key == "ein+") ein += wert, mit_ein = true;
        else if (key == "aus") aus += wert + "\n";
        else if (key == "aus+") aus += wert;
        else if (key == "meldung") meldung += wert + "\n";
        else if (key == "meldung+") meldung += wert;
        else if (key == "meldung~") f.enthalten.push_back({"stderr~", wert}), ganz_meldung = false;
        else if (key == "status") f.status = std::stoi(wert);
        else if (key == "args") extra = zerlege(zeile.substr(dp + 2));
        else if (key == "dialog") dialog += wert + "\n";
        else if (key == "env") f.umgebung.push_back(wert);
        else if (key.rfind("erwartet ", 0) == 0) {
            std::string n = key.substr(9);
            if (!f.erwartete_dateien.empty() && f.erwartete_dateien.back().first == n)
                f.erwartete_dateien.back().second += wert + "\n";
            else f.erwartete_dateien.push_back({n, wert + "\n"});
        } else if (key.rfind("datei ", 0) == 0) {
            std::string n = key.substr(6);
            if (!f.dateien.empty() && f.dateien.back().first == n) f.dateien.back().second += wert + "\n";
            else f.dateien.push_back({n, wert + "\n"});
        } else if (key.find(' ') == std::string::npos) {
            f.fehler += "unknown key '" + key + "' in " + f.quelle + "\n";
        }
    }
    if (!dialog.empty()) {
        f.args = {"reca", "-d"};
        f.stdin_text = dialog;
    } else {
        f.args = {"reca"};
        if (mit_ein) {  // two positionals are input and output; without them output is stdout
            f.dateien.push_back({"ein", ein});
            f.args.push_back("ein");
            f.args.push_back("stdout");
        }
        f.args.push_back("sf=prog.reca");
        for (auto& a : extra) f.args.push_back(a);
    }
    f.erwartet["stdout"] = aus;
    if (ganz_meldung) f.erwartet["stderr"] = dialog.empty() ? meldung + "\n" : meldung;
    return f;
}

std::vector<Fall> lade_faelle() {
    std::vector<Fall> faelle;
    std::vector<fs::path> tabellen, programme;
    for (auto& e : fs::recursive_directory_iterator(ZEBO_CASES)) {
        if (e.path().extension() == ".cases") tabellen.push_back(e.path());
        if (e.path().extension() == ".reca") programme.push_back(e.path());
    }
    std::sort(tabellen.begin(), tabellen.end());
    std::sort(programme.begin(), programme.end());
    for (const fs::path& p : programme) faelle.push_back(lade_reca(p));
    for (const fs::path& t : tabellen) {
        std::ifstream in(t, std::ios::binary);
        std::string zeile;
        int nr = 0;
        while (std::getline(in, zeile)) {
            ++nr;
            if (zeile.empty() || zeile[0] == '#') continue;
            const std::string ort = t.filename().string() + ":" + std::to_string(nr);
            if (zeile.rfind("== ", 0) == 0) {
                Fall f;
                f.name = fs::relative(t, ZEBO_CASES).replace_extension().string() + " " +
                         zeile.substr(3);
                f.quelle = ort;
                faelle.push_back(f);
                continue;
            }
            if (faelle.empty() || faelle.back().quelle.rfind(t.filename().string() + ":", 0) != 0) {
                ADD_FAILURE() << ort << ": a line before the first case: " << zeile;
                continue;
            }
            Fall& f = faelle.back();
            size_t dp = zeile.find(": ");
            std::string key = dp == std::string::npos ? zeile.substr(0, zeile.size() - 1) : zeile.substr(0, dp);
            std::string wert = dp == std::string::npos ? "" : zeile.substr(dp + 2);
            if (key == "args") f.args = zerlege(wert);
            else if (key == "stdin") f.stdin_text += dekodiere(wert);
            else if (key == "status") f.status = std::stoi(wert);
            else if (key == "env") f.umgebung.push_back(wert);
            else if (key == "fsize") f.fsize = std::stoll(wert);
            else if (key == "fifo") f.fifos.push_back(wert);
            else if (key.rfind("islink ", 0) == 0) f.links_danach.push_back({key.substr(7), wert});
            else if (key.rfind("symlink ", 0) == 0) f.symlinks.push_back({key.substr(8), wert});
            else if (key.rfind("hardlink ", 0) == 0) f.hardlinks.push_back({key.substr(9), wert});
            else if (key.rfind("file ", 0) == 0) {
                std::string n = key.substr(5);
                if (!f.dateien.empty() && f.dateien.back().first == n) f.dateien.back().second += dekodiere(wert);
                else f.dateien.push_back({n, dekodiere(wert)});
            } else if (key.rfind("expect ", 0) == 0) {
                std::string n = key.substr(7);
                if (!f.erwartete_dateien.empty() && f.erwartete_dateien.back().first == n)
                    f.erwartete_dateien.back().second += dekodiere(wert);
                else f.erwartete_dateien.push_back({n, dekodiere(wert)});
            } else if (key.rfind("absent ", 0) == 0) f.fehlende_dateien.push_back(key.substr(7));
            else if (key == "absent") f.fehlende_dateien.push_back(wert);
            else if (key == "stdout~" || key == "stderr~") f.enthalten.push_back({key, dekodiere(wert)});
            else if (key == "stdout" || key == "stderr") f.erwartet[key] += dekodiere(wert);
            else f.fehler += ort + ": unknown key '" + key + "'\n";
        }
    }
    // Names come from the content, so inserting a case renames no other; a repeated name
    // is a fault of the table.
    std::map<std::string, int> namen;
    for (Fall& f : faelle) {
        std::string n;
        for (char c : f.name) n.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        int k = ++namen[n];
        if (k > 1) {
            f.fehler += f.quelle + ": a case of the same name comes before\n";
            n += '_';
            n += std::to_string(k);
        }
        f.name = n;
    }
    return faelle;
}

std::string lies(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps failure reports readable: a case prints as its table and line.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.quelle << " " << f.name; }

class Cli : public ::testing::TestWithParam<Fall> {};

TEST_P(Cli, Lauf) {
    const Fall& f = GetParam();
    SCOPED_TRACE(f.quelle);
    ASSERT_TRUE(f.fehler.empty()) << f.fehler;
    std::signal(SIGPIPE, SIG_IGN);
    char muster[] = "/tmp/zebo-cli-XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    fs::path basis = muster;
    fs::path arbeit = basis / "w";
    fs::create_directory(arbeit);
    for (auto& [name, inhalt] : f.dateien) {
        std::ofstream o(arbeit / name, std::ios::binary);
        o << inhalt;
    }
    for (auto& [name, ziel] : f.symlinks) ASSERT_EQ(symlink(ziel.c_str(), (arbeit / name).c_str()), 0);
    for (auto& [name, ziel] : f.hardlinks)
        ASSERT_EQ(link((arbeit / ziel).c_str(), (arbeit / name).c_str()), 0);
    for (auto& name : f.fifos) ASSERT_EQ(mkfifo((arbeit / name).c_str(), 0600), 0);
    int rohr[2];
    ASSERT_EQ(pipe2(rohr, O_CLOEXEC), 0);
    zebo_test::Kind kind;
    kind.argv.push_back(zebo_test::zebo_exe());
    kind.argv.insert(kind.argv.end(), f.args.begin(), f.args.end());
    kind.umgebung = f.umgebung;
    kind.ordner = arbeit.string();
    kind.dateigrenze = f.fsize;
    const int aus =
        open((basis / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int meld =
        open((basis / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(aus, 0);
    ASSERT_GE(meld, 0);
    kind.kanal[0] = rohr[0];
    kind.kanal[1] = aus;
    kind.kanal[2] = meld;
    const pid_t pid = zebo_test::starte_kind(kind);
    close(aus);
    close(meld);
    ASSERT_GE(pid, 0);
    close(rohr[0]);
    size_t off = 0;
    while (off < f.stdin_text.size()) {
        ssize_t n = write(rohr[1], f.stdin_text.data() + off, f.stdin_text.size() - off);
        if (n <= 0) break;
        off += static_cast<size_t>(n);
    }
    close(rohr[1]);
    int st = 0;
    waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st)) << "killed by signal";
    std::string out = lies(basis / "stdout"), err = lies(basis / "stderr");
    EXPECT_EQ(WEXITSTATUS(st), f.status) << "stderr: " << err;
    for (auto& [key, wert] : f.erwartet) {
        if (key == "stdout") EXPECT_EQ(out, wert);
        else if (key == "stderr") EXPECT_EQ(err, wert);
        else ADD_FAILURE() << "unknown key " << key;
    }
    for (auto& [key, wert] : f.enthalten) {
        if (key == "stdout~") EXPECT_NE(out.find(wert), std::string::npos) << out;
        else if (key == "stderr~") EXPECT_NE(err.find(wert), std::string::npos) << err;
        else ADD_FAILURE() << "unknown key " << key;
    }
    for (auto& [name, inhalt] : f.erwartete_dateien) {
        EXPECT_TRUE(fs::exists(arbeit / name)) << name;
        EXPECT_EQ(lies(arbeit / name), inhalt) << name;
    }
    for (auto& [name, ziel] : f.links_danach) {
        EXPECT_TRUE(fs::is_symlink(arbeit / name)) << name;
        if (fs::is_symlink(arbeit / name)) {
            EXPECT_EQ(fs::read_symlink(arbeit / name).string(), ziel);
        }
    }
    for (auto& name : f.fehlende_dateien) EXPECT_FALSE(fs::exists(arbeit / name)) << name;
    // No temporary file may be left behind in the working directory.
    for (auto& e : fs::directory_iterator(arbeit))
        EXPECT_EQ(e.path().filename().string().rfind(".~zebo", 0), std::string::npos) << e.path();
    fs::remove_all(basis);
}

std::string testname(const ::testing::TestParamInfo<Fall>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Faelle, Cli, ::testing::ValuesIn(lade_faelle()), testname);

}  // namespace
