#include "reca/dienste/geturl.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/meldung.h"
#include "base/speicher.h"
#include "reca/dienste/nachladen.h"

namespace zebo {
namespace {

constexpr std::string_view kGeturlQuelle = "src/geturl";

// The OpenSSL functions the fetch calls, from libssl and libcrypto loaded at the first fetch.
struct Tls {
    decltype(&::OPENSSL_init_ssl) OPENSSL_init_ssl;
    decltype(&::TLS_client_method) TLS_client_method;
    decltype(&::SSL_CTX_new) SSL_CTX_new;
    decltype(&::SSL_CTX_free) SSL_CTX_free;
    decltype(&::SSL_CTX_set_default_verify_paths) SSL_CTX_set_default_verify_paths;
    decltype(&::SSL_CTX_set_verify) SSL_CTX_set_verify;
    decltype(&::SSL_new) SSL_new;
    decltype(&::SSL_free) SSL_free;
    decltype(&::SSL_get0_param) SSL_get0_param;
    decltype(&::SSL_ctrl) SSL_ctrl;
    decltype(&::SSL_set1_host) SSL_set1_host;
    decltype(&::SSL_set_fd) SSL_set_fd;
    decltype(&::SSL_connect) SSL_connect;
    decltype(&::SSL_get_verify_result) SSL_get_verify_result;
    decltype(&::SSL_write) SSL_write;
    decltype(&::SSL_read) SSL_read;
    decltype(&::SSL_get_error) SSL_get_error;
    decltype(&::ERR_get_error) ERR_get_error;
    decltype(&::ERR_peek_error) ERR_peek_error;
    decltype(&::ERR_clear_error) ERR_clear_error;
    decltype(&::ERR_error_string_n) ERR_error_string_n;
    decltype(&::X509_VERIFY_PARAM_set1_ip_asc) X509_VERIFY_PARAM_set1_ip_asc;
    decltype(&::X509_verify_cert_error_string) X509_verify_cert_error_string;
};

// The table, loaded once per process; null with the reason in *grund when a library or a
// function is missing.
const Tls* tls(std::string* grund) {
    static Tls t;
    static std::string fehler;
    static const bool geladen = [] {
        Nachladen krypto, ssl;
        if (!krypto.oeffne("libcrypto.so.3") || !ssl.oeffne("libssl.so.3")) {
            fehler = krypto.grund().empty() ? ssl.grund() : krypto.grund();
            return false;
        }
#define ZEBO_HOLE(lib, f) lib.hole(#f, &t.f)
        const bool alle =
            ZEBO_HOLE(ssl, OPENSSL_init_ssl) && ZEBO_HOLE(ssl, TLS_client_method) &&
            ZEBO_HOLE(ssl, SSL_CTX_new) && ZEBO_HOLE(ssl, SSL_CTX_free) &&
            ZEBO_HOLE(ssl, SSL_CTX_set_default_verify_paths) &&
            ZEBO_HOLE(ssl, SSL_CTX_set_verify) && ZEBO_HOLE(ssl, SSL_new) &&
            ZEBO_HOLE(ssl, SSL_free) && ZEBO_HOLE(ssl, SSL_get0_param) &&
            ZEBO_HOLE(ssl, SSL_ctrl) && ZEBO_HOLE(ssl, SSL_set1_host) &&
            ZEBO_HOLE(ssl, SSL_set_fd) && ZEBO_HOLE(ssl, SSL_connect) &&
            ZEBO_HOLE(ssl, SSL_get_verify_result) && ZEBO_HOLE(ssl, SSL_write) &&
            ZEBO_HOLE(ssl, SSL_read) && ZEBO_HOLE(ssl, SSL_get_error) &&
            ZEBO_HOLE(krypto, ERR_get_error) && ZEBO_HOLE(krypto, ERR_peek_error) &&
            ZEBO_HOLE(krypto, ERR_clear_error) && ZEBO_HOLE(krypto, ERR_error_string_n) &&
            ZEBO_HOLE(krypto, X509_VERIFY_PARAM_set1_ip_asc) &&
            ZEBO_HOLE(krypto, X509_verify_cert_error_string);
#undef ZEBO_HOLE
        if (!alle) fehler = ssl.grund().empty() ? krypto.grund() : ssl.grund();
        return alle;
    }();
    *grund = fehler;
    return geladen ? &t : nullptr;
}

struct KontextWeg {
    const Tls* t;
    void operator()(SSL_CTX* c) const { t->SSL_CTX_free(c); }
};
struct SitzungWeg {
    const Tls* t;
    void operator()(SSL* s) const { t->SSL_free(s); }
};
struct Sockel {
    int fd = -1;
    ~Sockel() {
        if (fd >= 0) ::close(fd);
    }
};

// Host and path go into the request as they are: a blank, a line end or another control
// character would let them add lines of their own.
bool sauber(std::string_view s) {
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

// Connects fd to a within ms milliseconds; 0, or the errno of the failure (ETIMEDOUT when
// the time ran out).
int verbinde(int fd, const addrinfo* a, int ms) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return errno;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
        if (errno != EINPROGRESS) return errno;
        pollfd p{fd, POLLOUT, 0};
        int r;
        while ((r = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
        }
        if (r == 0) return ETIMEDOUT;
        if (r < 0) return errno;
        int fehler = 0;
        socklen_t n = sizeof fehler;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &fehler, &n) != 0) return errno;
        if (fehler) return fehler;
    }
    // The socket stays non-blocking: the TLS steps wait for it with mit_frist.
    return 0;
}

int zeit_um(std::ostream* err, int nr, std::string_view host, const Abruf& a) {
    return melde(err, kGeturlQuelle, nr,
                 " keine Antwort von " + std::string(host) + " in " +
                     std::to_string((a.zeitlimit_ms + 999) / 1000) + " Sekunden\n");
}

int gesamtzeit_um(std::ostream* err, std::string_view host, const Abruf& a) {
    return melde(err, kGeturlQuelle, 12,
                 " abruf von " + std::string(host) + " nach " +
                     std::to_string((a.gesamtlimit_ms + 999) / 1000) + " Sekunden abgebrochen\n");
}

// The time a fetch may still take, and how long the next wait for the socket may be: the
// stall limit, or less when the whole fetch would pass its own limit first.
class Frist {
public:
    explicit Frist(const Abruf& a)
        : abruf_(a), ende_(std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(a.gesamtlimit_ms)) {}
    long rest_ms() const {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
            ende_ - std::chrono::steady_clock::now());
        return std::max<long>(0, static_cast<long>(rest.count()));
    }
    bool um() const { return rest_ms() == 0; }
    int naechstes_ms() const {
        return static_cast<int>(std::max<long>(1, std::min<long>(abruf_.zeitlimit_ms, rest_ms())));
    }

private:
    const Abruf& abruf_;
    std::chrono::steady_clock::time_point ende_;
};

enum class Zeit { REICHT, STOCKT, UM };

// Runs a TLS step on the non-blocking socket until it gets on, waiting for the socket as the
// step asks: at most the stall limit each time, and never past the end of the fetch. A byte
// that trickles in now and then keeps each wait short but not the fetch. The step's result;
// when it is 0 or less, *zeit says whether the time ran out.
template <class Schritt>
int mit_frist(const Tls& t, SSL* ssl, int fd, const Frist& frist, Zeit* zeit, Schritt schritt) {
    for (;;) {
        const int r = schritt();
        if (r > 0) return r;
        const int art = t.SSL_get_error(ssl, r);
        if (art != SSL_ERROR_WANT_READ && art != SSL_ERROR_WANT_WRITE) return r;
        if (frist.um()) {
            *zeit = Zeit::UM;
            return r;
        }
        pollfd p{fd, static_cast<short>(art == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        int n;
        while ((n = ::poll(&p, 1, frist.naechstes_ms())) < 0 && errno == EINTR) {
        }
        if (n <= 0) {
            *zeit = frist.um() ? Zeit::UM : Zeit::STOCKT;
            return r;
        }
    }
}

// Why a TLS step failed, for the message: the time ran out, or OpenSSL's reason.
int tls_fehler(const Tls& t, std::ostream* err, int nr, SSL* ssl, int r, Zeit zeit,
               std::string_view was, std::string_view host, const Abruf& a) {
    if (zeit != Zeit::REICHT) {
        t.ERR_clear_error();
        return zeit == Zeit::UM ? gesamtzeit_um(err, host, a) : zeit_um(err, nr, host, a);
    }
    const int art = t.SSL_get_error(ssl, r);
    const int e = errno;
    std::string grund;
    if (const unsigned long code = t.ERR_get_error()) {
        char b[256];
        t.ERR_error_string_n(code, b, sizeof b);
        grund = b;
    } else if (art == SSL_ERROR_SYSCALL && e != 0) {
        grund = std::strerror(e);
    } else {
        grund = "Verbindung unerwartet beendet";
    }
    t.ERR_clear_error();
    std::string text = " ";
    text.append(was).append(" ").append(host).append(": ").append(grund).append("\n");
    return melde(err, kGeturlQuelle, nr, text);
}

bool gleich_ohne_fall(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A header's value without the blanks around it.
std::string_view getrimmt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The next line of s from *pos on, without its line end; false when no line end follows.
bool naechste_zeile(std::string_view s, size_t* pos, std::string_view* zeile) {
    const size_t lf = s.find('\n', *pos);
    if (lf == std::string_view::npos) return false;
    *zeile = s.substr(*pos, lf - *pos);
    if (!zeile->empty() && zeile->back() == '\r') zeile->remove_suffix(1);
    *pos = lf + 1;
    return true;
}

// Whether a chunked body from pos on has come to its last chunk and the end of its trailer.
AntwortEnde chunks_ende(std::string_view s, size_t pos) {
    for (;;) {
        std::string_view zeile;
        if (!naechste_zeile(s, &pos, &zeile)) return AntwortEnde::UNVOLLSTAENDIG;
        zeile = getrimmt(zeile.substr(0, zeile.find(';')));
        if (zeile.empty() || zeile.size() > 15) return AntwortEnde::OFFEN;  // not chunked after all
        uint64_t laenge = 0;
        for (char c : zeile) {
            const int z = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                   : -1;
            if (z < 0) return AntwortEnde::OFFEN;
            laenge = laenge * 16 + static_cast<uint64_t>(z);
        }
        if (laenge == 0) {
            // The trailer: header lines up to an empty one.
            while (naechste_zeile(s, &pos, &zeile))
                if (zeile.empty()) return AntwortEnde::VOLLSTAENDIG;
            return AntwortEnde::UNVOLLSTAENDIG;
        }
        if (s.size() - pos < laenge) return AntwortEnde::UNVOLLSTAENDIG;
        pos += static_cast<size_t>(laenge);
        if (!naechste_zeile(s, &pos, &zeile)) return AntwortEnde::UNVOLLSTAENDIG;
    }
}

}  // namespace

AntwortEnde antwort_ende(std::string_view antwort) {
    size_t pos = 0;
    std::string_view zeile;
    if (!naechste_zeile(antwort, &pos, &zeile)) return AntwortEnde::UNVOLLSTAENDIG;
    // "HTTP/1.1 204 No Content": 1xx, 204 and 304 have no body whatever the headers say.
    const size_t blank = zeile.find(' ');
    const std::string_view code =
        blank == std::string_view::npos ? std::string_view() : zeile.substr(blank + 1, 3);
    const bool ohne_koerper = code.size() == 3 && (code[0] == '1' || code == "204" || code == "304");
    std::string_view laenge;
    bool chunked = false;
    for (;;) {
        if (!naechste_zeile(antwort, &pos, &zeile)) return AntwortEnde::UNVOLLSTAENDIG;
        if (zeile.empty()) break;
        const size_t doppelpunkt = zeile.find(':');
        if (doppelpunkt == std::string_view::npos) continue;
        const std::string_view name = zeile.substr(0, doppelpunkt);
        const std::string_view wert = getrimmt(zeile.substr(doppelpunkt + 1));
        if (gleich_ohne_fall(name, "content-length")) laenge = wert;
        if (gleich_ohne_fall(name, "transfer-encoding"))
            chunked = wert.size() >= 7 && gleich_ohne_fall(wert.substr(wert.size() - 7), "chunked");
    }
    if (ohne_koerper) return AntwortEnde::VOLLSTAENDIG;
    if (chunked) return chunks_ende(antwort, pos);
    if (laenge.empty() || laenge.size() > 18 ||
        laenge.find_first_not_of("0123456789") != std::string_view::npos)
        return AntwortEnde::OFFEN;
    const uint64_t soll = std::stoull(std::string(laenge));
    return antwort.size() - pos >= soll ? AntwortEnde::VOLLSTAENDIG : AntwortEnde::UNVOLLSTAENDIG;
}

int geturl(std::string_view url, Text* antwort, std::ostream* err, const Abruf& abruf) {
    const size_t strich = url.find('/');
    const std::string host(url.substr(0, strich));
    const std::string site(strich == std::string_view::npos ? std::string_view() : url.substr(strich + 1));
    std::fprintf(stderr, "host: %s\nsite: %s\n", host.c_str(), site.c_str());
    if (!sauber(host) || !sauber(site))
        return melde(err, kGeturlQuelle, 1,
                     " host und site duerfen keine leerzeichen, zeilenenden oder steuerzeichen "
                     "enthalten\n");
    std::string grund;
    const Tls* t = tls(&grund);
    if (!t)
        return melde(err, kGeturlQuelle, 13,
                     " TLS-Bibliothek (libssl.so.3, libcrypto.so.3) nicht ladbar: " + grund + "\n");
    const Frist frist(abruf);
    std::string anfrage = "GET /";
    anfrage.append(site).append(" HTTP/1.1\nHost: ").append(host).append("\nconnection: close\n\n");

    // Name lookup, IPv4 and IPv6; the first address that answers is taken.
    addrinfo hinweis{};
    hinweis.ai_family = AF_UNSPEC;
    hinweis.ai_socktype = SOCK_STREAM;
    addrinfo* adressen = nullptr;
    const std::string port = std::to_string(abruf.port);
    if (host.empty() || ::getaddrinfo(host.c_str(), port.c_str(), &hinweis, &adressen) != 0 || !adressen) {
        if (err) *err << "error bei gethostbyname: " << host << "\n";
        return 1;
    }
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> adressen_weg(adressen, ::freeaddrinfo);
    Sockel sockel;
    int fehler = 0;
    bool erzeugt = false;
    for (const addrinfo* a = adressen; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        erzeugt = true;
        fehler = verbinde(fd, a, frist.naechstes_ms());
        if (fehler == 0) {
            sockel.fd = fd;
            break;
        }
        ::close(fd);
    }
    if (!erzeugt) {
        if (err) *err << "Error bei creating socket\n";
        return 1;
    }
    if (sockel.fd < 0) {
        if (err) *err << "Error bei connecting to server\n";
        if (fehler == ETIMEDOUT)
            return frist.um() ? gesamtzeit_um(err, host, abruf) : zeit_um(err, 2, host, abruf);
        return 1;
    }

    t->OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    t->ERR_clear_error();
    std::unique_ptr<SSL_CTX, KontextWeg> ctx(t->SSL_CTX_new(t->TLS_client_method()), {t});
    std::unique_ptr<SSL, SitzungWeg> ssl(nullptr, {t});
    if (ctx) {
        // The system's trusted certificates (or those SSL_CERT_FILE / SSL_CERT_DIR name); a
        // server that cannot show a chain to one of them for this host is refused.
        t->SSL_CTX_set_default_verify_paths(ctx.get());
        t->SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER, nullptr);
        ssl.reset(t->SSL_new(ctx.get()));
    }
    if (!ssl) {
        std::fputs("Error SSL_new(ctx)\n", stderr);
        t->ERR_clear_error();
        return melde(err, kGeturlQuelle, 3, " TLS nicht verfuegbar\n");
    }
    in6_addr ip;
    const bool ist_ip = ::inet_pton(AF_INET, host.c_str(), &ip) == 1 ||
                        ::inet_pton(AF_INET6, host.c_str(), &ip) == 1;
    bool ok;
    if (ist_ip) {
        ok = t->X509_VERIFY_PARAM_set1_ip_asc(t->SSL_get0_param(ssl.get()), host.c_str()) == 1;
    } else {
        // SSL_set_tlsext_host_name, which the headers write as this SSL_ctrl call.
        ok = t->SSL_ctrl(ssl.get(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                         const_cast<char*>(host.c_str())) == 1 &&
             t->SSL_set1_host(ssl.get(), host.c_str()) == 1;
    }
    if (!ok || t->SSL_set_fd(ssl.get(), sockel.fd) != 1) {
        std::fputs("Error SSL_new(ctx)\n", stderr);
        t->ERR_clear_error();
        return melde(err, kGeturlQuelle, 4, " TLS nicht verfuegbar\n");
    }
    Zeit zeit = Zeit::REICHT;
    SSL* const s = ssl.get();
    int r = mit_frist(*t, s, sockel.fd, frist, &zeit, [&] { return t->SSL_connect(s); });
    if (r <= 0) {
        std::fputs("Error SSL_connect(ssl)\n", stderr);
        const long pruefung = t->SSL_get_verify_result(ssl.get());
        if (pruefung != X509_V_OK) {
            t->ERR_clear_error();
            return melde(err, kGeturlQuelle, 5,
                         " zertifikat von " + host + " nicht anerkannt: " +
                             t->X509_verify_cert_error_string(pruefung) + "\n");
        }
        return tls_fehler(*t, err, 6, s, r, zeit, "TLS-Verbindung gescheitert mit", host, abruf);
    }
    r = mit_frist(*t, s, sockel.fd, frist, &zeit, [&] {
        return t->SSL_write(s, anfrage.data(), static_cast<int>(anfrage.size()));
    });
    if (r <= 0) return tls_fehler(*t, err, 7, s, r, zeit, "schreibfehler zu", host, abruf);

    // The response grows as it comes, as far as the memory budget allows, up to TLS's closing
    // message or the end of the connection; many servers close without that message.
    Text neu;
    char block[16384];
    bool abgeschlossen = false;  // the server sent TLS's closing message
    try {
        for (;;) {
            r = mit_frist(*t, s, sockel.fd, frist, &zeit,
                          [&] { return t->SSL_read(s, block, sizeof block); });
            if (r > 0) {
                neu.append(block, static_cast<size_t>(r));
                continue;
            }
            const int art = t->SSL_get_error(s, r);
            if (zeit == Zeit::REICHT && art == SSL_ERROR_ZERO_RETURN) {
                abgeschlossen = true;
                break;
            }
            if (zeit == Zeit::REICHT && art == SSL_ERROR_SSL &&
                ERR_GET_REASON(t->ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
                t->ERR_clear_error();
                break;
            }
            return tls_fehler(*t, err, 8, s, r, zeit, "lesefehler von", host, abruf);
        }
    } catch (const BudgetErschoepft&) {
        Text().swap(neu);
        return melde(err, kGeturlQuelle, 9,
                     " antwort von " + host + " passt nicht in das Speicherbudget von " +
                         speicher_budget_text() +
                         "; mehr erlaubt die Umgebungsvariable ZEBO_MEM\n");
    }
    t->ERR_clear_error();
    // Where the response gives its length, less than that is a failure; where it does not,
    // its end is the end of the connection.
    if (antwort_ende(std::string_view(neu.data(), neu.size())) == AntwortEnde::UNVOLLSTAENDIG) {
        Text().swap(neu);
        if (abgeschlossen)
            return melde(err, kGeturlQuelle, 10,
                         " antwort von " + host + " unvollstaendig: kuerzer als angekuendigt\n");
        return melde(err, kGeturlQuelle, 11,
                     " verbindung zu " + host +
                         " ohne TLS-Abschluss beendet, bevor die antwort vollstaendig war\n");
    }
    *antwort = std::move(neu);
    return 0;
}

}  // namespace zebo
