#include "reca/geturl.h"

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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/meldung.h"
#include "base/speicher.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/geturl";

struct KontextWeg {
    void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
};
struct SitzungWeg {
    void operator()(SSL* s) const { SSL_free(s); }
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
    if (::fcntl(fd, F_SETFL, flags) < 0) return errno;
    // From here on the socket blocks, but no read or write longer than the limit.
    timeval t{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    return 0;
}

int zeit_um(std::ostream* err, int nr, std::string_view host, const Abruf& a) {
    return melde(err, kQuelle, nr,
                 " keine Antwort von " + std::string(host) + " in " +
                     std::to_string((a.zeitlimit_ms + 999) / 1000) + " Sekunden\n");
}

// Why a TLS call failed, for the message: the time ran out, or OpenSSL's reason.
int tls_fehler(std::ostream* err, int nr, SSL* ssl, int r, std::string_view was,
               std::string_view host, const Abruf& a) {
    const int art = SSL_get_error(ssl, r);
    const int e = errno;
    if (art == SSL_ERROR_WANT_READ || art == SSL_ERROR_WANT_WRITE) {
        ERR_clear_error();
        return zeit_um(err, nr, host, a);
    }
    std::string grund;
    if (const unsigned long code = ERR_get_error()) {
        char b[256];
        ERR_error_string_n(code, b, sizeof b);
        grund = b;
    } else if (art == SSL_ERROR_SYSCALL && e != 0) {
        grund = std::strerror(e);
    } else {
        grund = "Verbindung unerwartet beendet";
    }
    ERR_clear_error();
    std::string text = " ";
    text.append(was).append(" ").append(host).append(": ").append(grund).append("\n");
    return melde(err, kQuelle, nr, text);
}

}  // namespace

int geturl(std::string_view url, Text* antwort, std::ostream* err, const Abruf& abruf) {
    const size_t strich = url.find('/');
    const std::string host(url.substr(0, strich));
    const std::string site(strich == std::string_view::npos ? std::string_view() : url.substr(strich + 1));
    std::fprintf(stderr, "host: %s\nsite: %s\n", host.c_str(), site.c_str());
    if (!sauber(host) || !sauber(site))
        return melde(err, kQuelle, 1,
                     " host und site duerfen keine leerzeichen, zeilenenden oder steuerzeichen "
                     "enthalten\n");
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
    int grund = 0;
    bool erzeugt = false;
    for (const addrinfo* a = adressen; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        erzeugt = true;
        grund = verbinde(fd, a, abruf.zeitlimit_ms);
        if (grund == 0) {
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
        if (grund == ETIMEDOUT) return zeit_um(err, 2, host, abruf);
        return 1;
    }

    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    ERR_clear_error();
    std::unique_ptr<SSL_CTX, KontextWeg> ctx(SSL_CTX_new(TLS_client_method()));
    std::unique_ptr<SSL, SitzungWeg> ssl;
    if (ctx) {
        // The system's trusted certificates (or those SSL_CERT_FILE / SSL_CERT_DIR name); a
        // server that cannot show a chain to one of them for this host is refused.
        SSL_CTX_set_default_verify_paths(ctx.get());
        SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER, nullptr);
        // The request asks the server to close the connection; a close without TLS's own
        // closing message ends the response like one with it.
        SSL_CTX_set_options(ctx.get(), SSL_OP_IGNORE_UNEXPECTED_EOF);
        ssl.reset(SSL_new(ctx.get()));
    }
    if (!ssl) {
        std::fputs("Error SSL_new(ctx)\n", stderr);
        ERR_clear_error();
        return melde(err, kQuelle, 3, " TLS nicht verfuegbar\n");
    }
    in6_addr ip;
    const bool ist_ip = ::inet_pton(AF_INET, host.c_str(), &ip) == 1 ||
                        ::inet_pton(AF_INET6, host.c_str(), &ip) == 1;
    bool ok;
    if (ist_ip) {
        ok = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl.get()), host.c_str()) == 1;
    } else {
        ok = SSL_set_tlsext_host_name(ssl.get(), host.c_str()) == 1 &&
             SSL_set1_host(ssl.get(), host.c_str()) == 1;
    }
    if (!ok || SSL_set_fd(ssl.get(), sockel.fd) != 1) {
        std::fputs("Error SSL_new(ctx)\n", stderr);
        ERR_clear_error();
        return melde(err, kQuelle, 4, " TLS nicht verfuegbar\n");
    }
    int r = SSL_connect(ssl.get());
    if (r <= 0) {
        std::fputs("Error SSL_connect(ssl)\n", stderr);
        const long pruefung = SSL_get_verify_result(ssl.get());
        if (pruefung != X509_V_OK) {
            ERR_clear_error();
            return melde(err, kQuelle, 5,
                         " zertifikat von " + host + " nicht anerkannt: " +
                             X509_verify_cert_error_string(pruefung) + "\n");
        }
        return tls_fehler(err, 6, ssl.get(), r, "TLS-Verbindung gescheitert mit", host, abruf);
    }
    r = SSL_write(ssl.get(), anfrage.data(), static_cast<int>(anfrage.size()));
    if (r <= 0) return tls_fehler(err, 7, ssl.get(), r, "schreibfehler zu", host, abruf);

    // The response grows as it comes, as far as the memory budget allows.
    Text neu;
    char block[16384];
    try {
        for (;;) {
            r = SSL_read(ssl.get(), block, sizeof block);
            if (r > 0) {
                neu.append(block, static_cast<size_t>(r));
                continue;
            }
            if (SSL_get_error(ssl.get(), r) == SSL_ERROR_ZERO_RETURN) break;
            return tls_fehler(err, 8, ssl.get(), r, "lesefehler von", host, abruf);
        }
    } catch (const BudgetErschoepft&) {
        Text().swap(neu);
        return melde(err, kQuelle, 9,
                     " antwort von " + host + " passt nicht in das Speicherbudget von " +
                         speicher_budget_text() + "; mehr erlaubt die Umgebungsvariable ZEBO_MEM\n");
    }
    ERR_clear_error();
    *antwort = std::move(neu);
    return 0;
}

}  // namespace zebo
