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
    int zeitlimit_ms = 30000;  // for the connection and for each read or write that stalls
};

// url: a host name, optionally followed by "/" and the path ("host/a/b"). *antwort receives
// everything the server sends (status line, headers, body) and is left as it was on failure.
// The "host: " and "site: " lines go to standard error. 0, or 1 after a message into err.
int geturl(std::string_view url, Text* antwort, std::ostream* err, const Abruf& abruf = {});

}  // namespace zebo
