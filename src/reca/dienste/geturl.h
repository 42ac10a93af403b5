// Fetching a document over HTTPS: one GET request to port 443 of a host, over TLS with the
// server's certificate checked against the trusted certificates (OpenSSL's defaults, which
// SSL_CERT_FILE and SSL_CERT_DIR change) and against the host name.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "reca/wert.h"

namespace zebo {

struct Abruf {
    uint16_t port = 443;
    int zeitlimit_ms = 30000;     // for the connection and for each read or write that stalls
    int gesamtlimit_ms = 300000;  // for the whole fetch, however slowly the bytes trickle in
};

// How far a response says it has come: its headers and a body of the length Content-Length
// gives, or a chunked body up to its last chunk (VOLLSTAENDIG); less than that
// (UNVOLLSTAENDIG); or a body whose end only the end of the connection marks (OFFEN).
enum class AntwortEnde { VOLLSTAENDIG, UNVOLLSTAENDIG, OFFEN };
AntwortEnde antwort_ende(std::string_view antwort);

// url: a host name, optionally followed by "/" and the path ("host/a/b"). *antwort receives
// everything the server sends (status line, headers, body) and is left as it was on failure.
// The "host: " and "site: " lines go to standard error. A response shorter than its headers
// say (Content-Length, or a chunked body without its last chunk) is a failure, whether the
// connection ended with TLS's closing message or without it.
// OpenSSL is loaded at the first call. 0, or 1 after a message into err.
int geturl(std::string_view url, Text* antwort, std::ostream* err, const Abruf& abruf = {});

}  // namespace zebo
