// Fetching over HTTPS in a reca program: `geturl` gives the whole response as a text (or puts
// it into a variable), `ageturl` puts its lines into a text vector.
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/ablage.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/dienste/geturl.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

// clang-format off
constexpr Meldetext kUrlTexte[] = {
    {6401, kAbgeschirmt},
    {6402, " geturl benoetigt 1 rechtes textargument !!!\n"},
    {6403, " geturl fehler\n"},
    {6404, " operanden fehlen bei getfile2 \n"},
    {6405, " geturl fehler '{}'\n"},
    {6406, " geturl fehler'{}'\n"},
    {6410, kAbgeschirmt},
    {6411, " operanden fehlen bei ageturl \n"},
    {6412, " operanden fehlen bei ageturl \n"},
    {6413, " geturl fehler\n"},
    {6414, " operanden fehlen bei agetfile \n"},
};
// clang-format on
extern constexpr Meldungstabelle kUrlMeldungen{kRecaQuelle, kUrlTexte};

static int geturl_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (abgeschirmt(reca, kUrlMeldungen[6401])) return 1;
    if (!rechts) return melde(reca, kUrlMeldungen[6402]);
    Wert url;
    if (operand(reca, rechts, &url, {TEXT}, kUrlMeldungen[6403])) return 1;
    Var* v = nullptr;
    if (links) {
        if (!(v = benannte_variable(reca, links, kUrlMeldungen[6404]))) return 1;
        v->wert.setze_text("");
    }
    Wert antwort;
    antwort.setze_text("");
    if (geturl(url.sicht(), &antwort.text_schreibbar(), reca.meldungen))
        return v ? melde(reca, kUrlMeldungen[6405], url.sicht())
                 : melde(reca, kUrlMeldungen[6406], url.sicht());
    return text_ablegen(v, std::move(antwort), e);
}

static int ageturl(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Wert url;
    if (aussen_mit_text(reca, links, rechts, BEIDE, kUrlMeldungen[6410], kUrlMeldungen[6411],
                        kUrlMeldungen[6412], &url))
        return 1;
    Text antwort;
    if (geturl(url.sicht(), &antwort, reca.meldungen))
        return melde(reca, kUrlMeldungen[6413]);
    Var* v = benannte_variable(reca, links, kUrlMeldungen[6414]);
    if (!v) return 1;
    // One element per line, without its "\n" or "\r\n"; a lone "\r" stays; no empty element
    // after a final line end.
    SVektor zeilen;
    std::string_view rest(antwort.data(), antwort.size());
    while (!rest.empty()) {
        const size_t lf = rest.find('\n');
        std::string_view z = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        if (lf != std::string_view::npos && !z.empty() && z.back() == '\r') z.remove_suffix(1);
        zeilen.emplace_back(z.data(), z.size());
    }
    e->setze_izahl(static_cast<int64_t>(zeilen.size()));
    zeilen_ablegen(v, &zeilen);
    return 0;
}

// HTTPS fetch.
// clang-format off
const Builtin kUrl[] = {
    {"geturl",        &geturl_,         0},
    {"ageturl",       &ageturl,         0},
};
// clang-format on

std::span<const Builtin> builtins_url() { return kUrl; }

}  // namespace zebo
