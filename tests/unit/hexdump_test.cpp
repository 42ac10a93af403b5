// hexdump on a sparse file: a section beyond 4 GiB is found and shown with its own offsets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "modules/module.h"

namespace zebo {
namespace {

TEST(Hexdump, AbschnittJenseitsVonVierGiB) {
    FILE* ein = std::tmpfile();
    ASSERT_NE(ein, nullptr);
    // 2^32 + 5 is past any 32-bit offset.
    const off_t ziel = (off_t{1} << 32) + 5;
    // ftruncate grows the file without writing data, so the bytes before ziel form a hole.
    if (ftruncate(fileno(ein), ziel + 16) != 0 || fseeko(ein, ziel, SEEK_SET) != 0) {
        std::fclose(ein);
        GTEST_SKIP() << "keine grosse Datei moeglich";
    }
    std::fputs("XYZ", ein);
    std::rewind(ein);
    std::ostringstream m;
    Argumente a;
    a.meldungen = &m;
    // beg is one byte before ziel, so the four bytes are a zero from the hole, then "XYZ".
    a.steuerung = "len=4;beg=4294967300";
    a.ein_datei = ein;
    a.aus_datei = std::tmpfile();
    EXPECT_EQ(hexdump(&a), 0);
    std::rewind(a.aus_datei);
    char zeile[100] = {};
    ASSERT_NE(std::fgets(zeile, sizeof zeile, a.aus_datei), nullptr);
    // The offset column starts at 00000000, not at the position in the file.
    EXPECT_STREQ(zeile, "00000000     0058595A                              .XYZ            \n");
    std::fclose(a.aus_datei);
    std::fclose(ein);
    EXPECT_EQ(m.str(), "4 Zeichen ausgegeben");
}

}  // namespace
}  // namespace zebo
