// The reca builtins that reach out of the interpreter, where a program alone cannot show them:
// walking a directory into a text cell, and the HTTPS fetch against a real TLS server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "reca/dienste/geturl.h"
#include "reca/modul.h"
#include "reca/parser.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// Calls a builtin by its name, as a parse tree would.
int rufe(Reca& r, std::string_view name, Term* links, Term* rechts, Wert* e) {
    const Builtin* b = finde_builtin(name);
    return b->oper(r, b->selektor, links, rechts, e);
}

namespace fs = std::filesystem;

Term knoten(size_t slot) {
    Term t;
    t.typ = VARIABLE;
    t.izahl = static_cast<int64_t>(slot);
    return t;
}

fs::path neuer_ordner(const std::string& name) {
    fs::path p = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

TEST(RecaDatei, RdirReadLiefertJedenEintragUndWiederholtDenLetzten) {
    const fs::path dir = neuer_ordner("zebo-rdir");
    std::ofstream(dir / "f") << "x";
    fs::create_directory(dir / "u");
    fs::create_symlink("nirgends", dir / "l");

    Reca r;
    std::ostringstream m;
    r.meldungen = &m;
    r.neue_globale();
    const size_t sd = r.anzahl_globale() - 1;
    r.neue_globale();
    const size_t st = r.anzahl_globale() - 1;
    Var& zelle = r.globale(st);
    neues_objekt<TextZelle>(&zelle.wert, TEXTPTR);

    Term pfad;
    pfad.typ = TEXT;
    pfad.wert.setze_text(dir.string());  // without a separator: one is added
    Wert h;
    ASSERT_EQ(rufe(r, "Rdir", nullptr, &pfad, &h), 0) << m.str();
    ASSERT_EQ(h.typ, uint32_t{RDIROBJ});
    in_var(&r.globale(sd), h);

    Term liste;
    liste.typ = TERMLIST;
    ListeObj* l = neues_objekt<ListeObj>(&liste.wert, TERMLIST);
    l->el.push_back(knoten(sd));
    l->el.push_back(knoten(st));
    std::map<std::string, int64_t> gesehen;
    std::string letzter;
    for (int i = 0; i < 10; ++i) {
        Wert e;
        ASSERT_EQ(rufe(r, "read", nullptr, &liste, &e), 0) << m.str();
        const std::string text(zelle.wert.textptr()->lesen().data(), zelle.wert.textptr()->lesen().size());
        if (e.izahl == 0) {
            EXPECT_EQ(text, letzter);  // the end repeats the last entry path
            break;
        }
        gesehen[text] = e.izahl;
        letzter = text;
    }
    const std::string p = dir.string() + "/";
    const std::map<std::string, int64_t> soll{
        {p + ".", 2}, {p + "..", 2}, {p + "f", 1}, {p + "u", 2}, {p + "l", 3}};
    EXPECT_EQ(gesehen, soll);

    // delete closes the directory, also for a copy of the handle.
    Term dk = knoten(sd);
    Wert e;
    ASSERT_EQ(rufe(r, "delete", nullptr, &dk, &e), 0);
    EXPECT_EQ(r.globale(sd).typ(), uint32_t{VNONE});
    in_var(&r.globale(sd), h);
    ASSERT_EQ(rufe(r, "read", nullptr, &liste, &e), 0);
    EXPECT_EQ(e.izahl, 0);
    EXPECT_EQ(m.str(), "");
    fs::remove_all(dir);
}

TEST(RecaDatei, ReadPrueftSeineOperanden) {
    Reca r;
    std::ostringstream m;
    r.meldungen = &m;
    r.neue_globale();
    const size_t sd = r.anzahl_globale() - 1;
    Term zahl;
    zahl.typ = IZAHL;
    Term drei;
    drei.typ = TERMLIST;
    neues_objekt<ListeObj>(&drei.wert, TERMLIST)->el = {knoten(sd), knoten(sd), knoten(sd)};
    Term zwei;
    zwei.typ = TERMLIST;
    neues_objekt<ListeObj>(&zwei.wert, TERMLIST)->el = {zahl, knoten(sd)};
    struct Fall {
        Term* links;
        Term* rechts;
        const char* meldung;
    } faelle[] = {
        {nullptr, nullptr, "src/reca6071 read fehler1 !!!\n"},
        {&zahl, &zwei, "src/reca6071 read fehler1 !!!\n"},
        {nullptr, &zahl, "src/reca6072 read fehler2 !!!\n"},
        {nullptr, &drei, "src/reca6073 read fehler3 !!!3\n"},
        {nullptr, &zwei, "src/reca6074 read fehler4 !!!2\n"},
    };
    for (const Fall& f : faelle) {
        m.str("");
        Wert e;
        EXPECT_EQ(rufe(r, "read", f.links, f.rechts, &e), 1);
        EXPECT_EQ(m.str(), f.meldung);
    }
}

// ---------------------------------------------------------------------------------------------
// HTTPS

// Runs a shell command; true when it succeeded.
bool sh(const std::string& befehl) { return std::system(befehl.c_str()) == 0; }

class Https : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::signal(SIGPIPE, SIG_IGN);  // as the program's run frame does
        ordner_ = new fs::path(neuer_ordner("zebo-https"));
        const std::string o = ordner_->string();
        // A certificate for localhost and one for another host, each its own authority.
        for (const char* name : {"localhost", "anderer.example"}) {
            const std::string n = o + "/" + name;
            const bool ok = sh("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                               "-nodes -days 2 -subj /CN=" + std::string(name) +
                               " -addext subjectAltName=DNS:" + name + " -keyout " + n +
                               ".key -out " + n + ".pem 2>/dev/null");
            ASSERT_TRUE(ok) << "openssl req fehlgeschlagen";
        }
    }
    static void TearDownTestSuite() {
        fs::remove_all(*ordner_);
        delete ordner_;
    }
    void SetUp() override {
        // Port 443 needs the right to bind it; without it the tests cannot run here.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int ja = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(443);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool frei = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        const int e = errno;
        ::close(fd);
        if (!frei)
            GTEST_SKIP() << "HTTPS-Tests uebersprungen: Port 443 auf 127.0.0.1 nicht belegbar ("
                         << std::strerror(e) << ")";
        alt_ = std::getenv("SSL_CERT_FILE") ? std::getenv("SSL_CERT_FILE") : "";
    }
    void TearDown() override {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
            server_ = -1;
        }
        if (ein_ >= 0) ::close(ein_);
        if (aus_ >= 0) ::close(aus_);
        ein_ = aus_ = -1;
        if (alt_.empty())
            ::unsetenv("SSL_CERT_FILE");
        else
            ::setenv("SSL_CERT_FILE", alt_.c_str(), 1);
    }

    std::string datei(const std::string& name) const { return (*ordner_ / name).string(); }

    // openssl s_server on 127.0.0.1:443 with the certificate of `name`: what the client
    // sends appears on its standard output, what is written to its standard input goes to the
    // client, and the end of its input closes the connection.
    void starte(const std::string& name) {
        int ein[2], aus[2];
        ASSERT_EQ(::pipe(ein), 0);
        ASSERT_EQ(::pipe(aus), 0);
        gelesen_.clear();
        server_ = ::fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            ::dup2(ein[0], 0);
            ::dup2(aus[1], 1);
            ::dup2(aus[1], 2);
            ::close(ein[1]);
            ::close(aus[0]);
            const std::string cert = datei(name + ".pem"), key = datei(name + ".key");
            ::execlp("openssl", "openssl", "s_server", "-accept", "127.0.0.1:443", "-cert",
                     cert.c_str(), "-key", key.c_str(), "-naccept", "1", nullptr);
            ::_exit(127);
        }
        ::close(ein[0]);
        ::close(aus[1]);
        ein_ = ein[1];
        aus_ = aus[0];
        ASSERT_TRUE(warte_auf("ACCEPT")) << gelesen_;
    }

    // Reads the server's output until `text` appears (true) or 10 seconds pass.
    bool warte_auf(const std::string& text) {
        for (int i = 0; i < 100 && gelesen_.find(text) == std::string::npos; ++i) {
            pollfd p{aus_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char b[4096];
            const ssize_t n = ::read(aus_, b, sizeof b);
            if (n <= 0) break;
            gelesen_.append(b, static_cast<size_t>(n));
        }
        return gelesen_.find(text) != std::string::npos;
    }

    // Sends the response and ends the connection (a client that gave up ends it earlier).
    void antworte(const std::string& antwort) {
        size_t i = 0;
        while (i < antwort.size()) {
            const ssize_t n = ::write(ein_, antwort.data() + i, antwort.size() - i);
            if (n <= 0) break;
            i += static_cast<size_t>(n);
        }
        ::close(ein_);
        ein_ = -1;
    }

    static fs::path* ordner_;
    pid_t server_ = -1;
    int ein_ = -1, aus_ = -1;
    std::string gelesen_;
    std::string alt_;
};
fs::path* Https::ordner_ = nullptr;

TEST_F(Https, AbrufSendetDieAnfrageUndLiefertDieGanzeAntwort) {
    ::setenv("SSL_CERT_FILE", datei("localhost.pem").c_str(), 1);
    starte("localhost");
    // More than a million bytes, NUL bytes among them, arrive whole.
    std::string koerper(3000000, 'x');
    for (size_t i = 0; i < koerper.size(); i += 1000) koerper[i] = '\0';
    const std::string antwort =
        "HTTP/1.1 200 OK\r\nContent-Length: 3000000\r\n\r\n" + koerper;
    Text erhalten;
    std::ostringstream m;
    int r = -1;
    std::thread client([&] { r = geturl("localhost/a/b", &erhalten, &m); });
    const bool angekommen = warte_auf("GET /a/b HTTP/1.1\nHost: localhost\nconnection: close\n\n");
    antworte(antwort);
    client.join();
    EXPECT_TRUE(angekommen) << gelesen_;
    EXPECT_EQ(gelesen_.find("GET"), gelesen_.rfind("GET"));  // one request, nothing else
    EXPECT_EQ(r, 0) << m.str();
    EXPECT_EQ(m.str(), "");
    EXPECT_TRUE(std::string_view(erhalten.data(), erhalten.size()) == antwort)
        << erhalten.size() << " Bytes statt " << antwort.size();
}

// ageturl through a program: the response's lines, without "\n" or "\r\n", a lone "\r"
// kept, the empty line where the headers end, no empty element after the last line end.
TEST_F(Https, AgeturlTeiltDieAntwortInZeilen) {
    ::setenv("SSL_CERT_FILE", datei("localhost.pem").c_str(), 1);
    starte("localhost");
    std::ostringstream aus, m;
    Argumente a;
    a.aus_strom = &aus;
    a.meldungen = &m;
    a.steuerung = "$ = v ageturl \"localhost/z\", \"|\"; $ = v; $ = \"|\", v[2], \"|\", v[4];";
    int r = -1;
    std::thread client([&] { r = reca(&a); });
    EXPECT_TRUE(warte_auf("GET /z HTTP/1.1\nHost: localhost\n")) << gelesen_;
    antworte("HTTP/1.1 200 OK\r\nA: b\r\n\r\nzeile1\nx\ry\r\nletzte\n");
    client.join();
    EXPECT_EQ(r, 0) << m.str();
    EXPECT_EQ(aus.str(), "6|HTTP/1.1 200 OKA: bzeile1x\ryletzte||x\ry");
}

TEST_F(Https, AntwortUeberDemSpeicherbudgetIstEinFehlschlag) {
    ::setenv("SSL_CERT_FILE", datei("localhost.pem").c_str(), 1);
    starte("localhost");
    Text erhalten("vorher");
    std::ostringstream m;
    int r = -1;
    const size_t grenze = Konto::grenze();
    Konto::setze_grenze(Konto::belegt() + 1000000);
    std::thread client([&] { r = geturl("localhost", &erhalten, &m); });
    EXPECT_TRUE(warte_auf("GET / HTTP/1.1\nHost: localhost\n")) << gelesen_;
    antworte(std::string(3000000, 'y'));
    client.join();
    Konto::setze_grenze(grenze);
    EXPECT_EQ(r, 1);
    EXPECT_NE(m.str().find("src/geturl9 antwort von localhost passt nicht in das Speicherbudget"),
              std::string::npos)
        << m.str();
    EXPECT_EQ(std::string(erhalten.data(), erhalten.size()), "vorher");
}

TEST_F(Https, ServerOhneVertrauenOderFuerAnderenHostWirdAbgelehnt) {
    struct Fall {
        const char* vertraut;  // certificate file the client trusts
        const char* server;    // certificate the server shows
        const char* grund;
    } faelle[] = {
        {"anderer.example.pem", "localhost", "self-signed certificate"},
        {"anderer.example.pem", "anderer.example", "hostname mismatch"},
    };
    for (const Fall& f : faelle) {
        ::setenv("SSL_CERT_FILE", datei(f.vertraut).c_str(), 1);
        starte(f.server);
        Text erhalten;
        std::ostringstream m;
        EXPECT_EQ(geturl("localhost/x", &erhalten, &m), 1);
        EXPECT_EQ(m.str(), std::string("src/geturl5 zertifikat von localhost nicht anerkannt: ") +
                               f.grund + "\n");
        EXPECT_TRUE(erhalten.empty());
        TearDown();
    }
}

// A body shorter than its Content-Length fails, whether the server closed with TLS's closing
// message (10) or just ended the connection (11), and leaves the target as it was.
TEST_F(Https, KoerperKuerzerAlsContentLengthIstEinFehlschlag) {
    ::setenv("SSL_CERT_FILE", datei("localhost.pem").c_str(), 1);
    starte("localhost");
    Text erhalten("vorher");
    std::ostringstream m;
    int r = -1;
    std::thread client([&] { r = geturl("localhost/k", &erhalten, &m); });
    EXPECT_TRUE(warte_auf("GET /k HTTP/1.1\n")) << gelesen_;
    antworte("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnur ein Teil");
    client.join();
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(m.str().starts_with("src/geturl10 antwort von localhost unvollstaendig") ||
                m.str().starts_with("src/geturl11 verbindung zu localhost ohne TLS-Abschluss"))
        << m.str();
    EXPECT_EQ(std::string(erhalten.data(), erhalten.size()), "vorher");
}

// A server that keeps the fetch alive with a byte now and then, each well within the stall
// limit, is cut off when the whole fetch passes its own limit.
TEST_F(Https, TroepfelnderServerEndetNachDerGesamtzeit) {
    ::setenv("SSL_CERT_FILE", datei("localhost.pem").c_str(), 1);
    starte("localhost");
    Abruf abruf;
    abruf.zeitlimit_ms = 20000;
    abruf.gesamtlimit_ms = 2000;
    Text erhalten;
    std::ostringstream m;
    std::atomic<int> r = -1;
    std::thread client([&] { r = geturl("localhost/t", &erhalten, &m, abruf); });
    warte_auf("GET /t HTTP/1.1\n");
    const std::string kopf = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
    ASSERT_EQ(::write(ein_, kopf.data(), kopf.size()), static_cast<ssize_t>(kopf.size()));
    // At most 20 seconds of trickling: a fetch without its own limit fails the test then.
    for (int i = 0; i < 400 && r == -1; ++i) {
        ::poll(nullptr, 0, 50);
        if (::write(ein_, "x", 1) != 1) break;
    }
    if (r == -1) antworte("");
    client.join();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(m.str(), "src/geturl12 abruf von localhost nach 2 Sekunden abgebrochen\n");
    EXPECT_TRUE(erhalten.empty());
}

// Where the response's end is: its headers, then the length they give.
TEST(Abruf, AntwortEndeNachDenKopfzeilen) {
    using enum AntwortEnde;
    struct Fall {
        const char* antwort;
        AntwortEnde ende;
    } faelle[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", VOLLSTAENDIG},
        {"HTTP/1.1 200 OK\r\ncontent-length:  4 \r\n\r\nabc", UNVOLLSTAENDIG},
        {"HTTP/1.1 200 OK\nContent-Length: 3\n\nab", UNVOLLSTAENDIG},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", UNVOLLSTAENDIG},  // headers not ended
        {"HTTP/1.1 200 OK\r\nA: b\r\n\r\nbis zum Ende", OFFEN},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         VOLLSTAENDIG},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", UNVOLLSTAENDIG},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na;x=1\r\nabc", UNVOLLSTAENDIG},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\n0\r\n",
         UNVOLLSTAENDIG},  // chunked wins; the trailer's empty line is missing
        {"HTTP/1.1 304 Not Modified\r\nContent-Length: 50\r\n\r\n", VOLLSTAENDIG},
    };
    for (const Fall& f : faelle) EXPECT_EQ(antwort_ende(f.antwort), f.ende) << f.antwort;
}

// Without port 443: a server that accepts and never answers, and a port nobody listens on.
TEST(Abruf, StockenderServerEndetNachDerZeitgrenze) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    Abruf abruf;
    abruf.port = ntohs(a.sin_port);
    abruf.zeitlimit_ms = 300;
    Text erhalten;
    std::ostringstream m;
    EXPECT_EQ(geturl("127.0.0.1/x", &erhalten, &m, abruf), 1);
    EXPECT_EQ(m.str(), "src/geturl6 keine Antwort von 127.0.0.1 in 1 Sekunden\n");

    ::close(fd);  // now nobody listens there
    m.str("");
    EXPECT_EQ(geturl("127.0.0.1/x", &erhalten, &m, abruf), 1);
    EXPECT_EQ(m.str(), "Error bei connecting to server\n");
}

TEST(Abruf, HostUndSiteMitSteuerzeichenWerdenAbgelehnt) {
    for (const char* url : {"a b/x", "h/x\r\nX-Mehr: 1", "h\t/x", "h/x y"}) {
        Text erhalten;
        std::ostringstream m;
        EXPECT_EQ(geturl(url, &erhalten, &m), 1) << url;
        EXPECT_EQ(m.str(),
                  "src/geturl1 host und site duerfen keine leerzeichen, zeilenenden oder "
                  "steuerzeichen enthalten\n");
    }
}

}  // namespace
}  // namespace zebo
