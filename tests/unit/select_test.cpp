// The selection query: the tree the parser builds, its messages, the matching on lines and
// titles, and recsel's block search against a plain line-by-line run.
#include "modules/select.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/tit.h"
#include "base/zeilen.h"
#include "modules/module.h"
#include "modul_lauf.h"
#include "zufall.h"

namespace zebo {
namespace {

// BaumFall pairs a query with the text Select::zeige prints for its tree; kFehler reuses it, with
// baum holding the exact messages init must write instead.
struct BaumFall {
    std::string anfrage;
    // Quoted texts are operands, a parenthesized group lists its operands with the operator
    // between them, () is an empty operand, and bracket items show their count and byte ranges.
    std::string baum;
};

// clang-format off
const BaumFall kBaeume[] = {
    {"", "()"},
    {"  // nur Kommentar\n /* und */ ", "()"},
    {"a", "'a'"},
    {"a+b/c", "('a' + ('b' / 'c'))"},
    {"(a+b)/c", "(('a' + 'b') / 'c')"},
    {"a+b-c+d", "('a' + 'b' - 'c' + 'd')"},
    {"a/b/c", "('a' / 'b' / 'c')"},
    {"Meyer-Schmidt", "('Meyer' - 'Schmidt')"},
    {"-a", "(- 'a')"},
    {"+a", "(+ 'a')"},
    {"/a", "(/ 'a')"},
    {"--a", "(- (- 'a'))"},
    {"a+-b", "('a' + (- 'b'))"},
    {"a+", "('a' + ())"},
    {"a b", "'a'"},
    {"(a+b) c", "('a' + 'b')"},
    {"((a+b)/c)", "(('a' + 'b') / 'c')"},
    {"3000=", "('3000' = ())"},
    {"3000=()", "('3000' = ())"},
    {"3000=autor", "('3000' = 'autor')"},
    {"3000=a/b", "(('3000' = 'a') / 'b')"},
    {"3000=(a/b)", "('3000' = ('a' / 'b'))"},
    {"3000=-a", "(('3000' = ()) - 'a')"},
    {"(a+b-c)/3000=autor", "(('a' + 'b' - 'c') / ('3000' = 'autor'))"},
    {"a=b=c", "('a' = ('b' = 'c'))"},
    {"3000 x=", "('3000' 'x' = ())"},
    {"+a=b", "(+ ('a' = 'b'))"},
    {"[4,'0-9']=", "([4,'0-9'] = ())"},
    {"['-0-9']=", "(['\\x00-/:-\\xff'] = ())"},
    {"[]'x'=", "([] 'x' = ())"},
    {"[3]'x'=", "([3] 'x' = ())"},
    {"[0]=", "([0] = ())"},
    {"['a-c-']=", "(['a-c'] = ())"},
    {"['-']=", "(['\\x00-\\xff'] = ())"},
    {"['c-a']=", "([''] = ())"},
    {"['\\2d-\\2f']=", "(['--/'] = ())"},
    {"[5,'ab',2]=", "([2,'a-b'] = ())"},
    {"[ 3 , /* c */ \"xz\" ]=", "([3,'xz'] = ())"},
    {"[123456789012345678]=", "([123456789012345678] = ())"},
    {"a // Kommentar\n+b", "('a' + 'b')"},
    {"a /* x */ / b", "('a' / 'b')"},
    {"'a b'+\"c'd\"", "('a b' + 'c\\x27d')"},
    {"'a''b'", "'a'"},
    {"'x-y=(z)'", "'x-y=(z)'"},
    {"abc\n", "'abc\\x0a'"},
    {"a\tb c", "'a\\x09b'"},
    {"x\\sy\\2b", "'x y+'"},
    {"'\\n'", "'\\x0a'"},
};
// clang-format on

TEST(SelectAnfrage, Baum) {
    // Each case gets a fresh Select; init must return 0 and write nothing before the printed tree
    // is compared, so a parse that succeeds with a message still fails here.
    for (const BaumFall& f : kBaeume) {
        Select s;
        std::ostringstream m;
        ASSERT_EQ(s.init(f.anfrage.c_str(), &m), 0) << f.anfrage << "\n" << m.str();
        EXPECT_EQ(s.zeige(), f.baum) << f.anfrage;
        EXPECT_EQ(m.str(), "");
    }
}

// clang-format off
const BaumFall kFehler[] = {
    {"=a", "src\\select536 = ohne linksargument\nsrc\\select361 fehler =\n"},
    {"(a", "src\\select458 fehler\nsrc\\select361 fehler (\n"},
    {"a)", "src\\select579 fehler\nsrc\\select361 fehler a\n"},
    {"'abc", "src\\select651quotierung nicht paarig\nsrc\\select355 get_ausdruck fehler\n"
             "src\\select361 fehler '\n"},
    {"a /* x", "src\\select620Fehler in Kommentar \nsrc\\select355 get_ausdruck fehler\n"
               "src\\select361 fehler a\n"},
    {"[1234567890123456789]=", "src\\select739dezlaenge <=0 oder > 18\n"
                               "src\\select389 fehler [1234567890123456789]=\n"
                               "src\\select355 get_ausdruck fehler\nsrc\\select361 fehler [\n"},
    {"['a-z]=", "src\\select395 fehler '\nsrc\\select355 get_ausdruck fehler\n"
                "src\\select361 fehler [\n"},
    {"[x]=", "src\\select415 fehler x\nsrc\\select355 get_ausdruck fehler\n"
             "src\\select361 fehler [\n"},
    {"[3", "src\\select415 fehler ] fehlt\nsrc\\select355 get_ausdruck fehler\n"
           "src\\select361 fehler [\n"},
    {"a]", "src\\select424 fehler\nsrc\\select355 get_ausdruck fehler\nsrc\\select361 fehler a\n"},
    {"a\\", "src/up116backslash am ende\nsrc\\select691quotierung nicht paarig\n"
            "src\\select355 get_ausdruck fehler\nsrc\\select361 fehler a\n"},
    {"a\\x4g", "src/up162kein quotzeichen q1, q2\nsrc\\select710quotierung nicht paarig\n"
               "src\\select355 get_ausdruck fehler\nsrc\\select361 fehler a\n"},
    {"'a\\x4g'", "src/up162kein quotzeichen q1, q2\nsrc\\select658quotierung nicht paarig\n"
                 "src\\select355 get_ausdruck fehler\nsrc\\select361 fehler '\n"},
    {"\"\\x4g\"", "src/up162kein quotzeichen q1, q2\nsrc\\select670quotierung nicht paarig\n"
                  "src\\select355 get_ausdruck fehler\nsrc\\select361 fehler \"\n"},
    {"[3]", "src\\select599rang 8 ungueltiger typ\nsrc\\select361 fehler [\n"},
    {"a(b)=c", "src\\select553 fehler\nsrc\\select361 fehler a\n"},
    {"(=a)", "src\\select536 = ohne linksargument\nsrc\\select587 fehler\n"
             "src\\select361 fehler (\n"},
    {"=a+b", "src\\select536 = ohne linksargument\nsrc\\select497 fehler\n"
             "src\\select361 fehler =\n"},
    {"a+=b", "src\\select536 = ohne linksargument\nsrc\\select498 fehler\n"
             "src\\select361 fehler a\n"},
    {"=a/b", "src\\select536 = ohne linksargument\nsrc\\select511 fehler\n"
             "src\\select361 fehler =\n"},
    {"a/=b", "src\\select536 = ohne linksargument\nsrc\\select512 fehler\n"
             "src\\select361 fehler a\n"},
    {"-=a", "src\\select536 = ohne linksargument\nsrc\\select525 fehler\n"
            "src\\select361 fehler -\n"},
    {"a==b", "src\\select536 = ohne linksargument\nsrc\\select564 fehler\n"
             "src\\select361 fehler a\n"},
};
// clang-format on

TEST(SelectAnfrage, Fehlermeldungen) {
    // Every malformed query must make init return 1 and write the whole chain of messages,
    // innermost first; each chain here ends with the line from select361, so an added or missing
    // level of reporting shows up as a mismatch.
    for (const BaumFall& f : kFehler) {
        Select s;
        std::ostringstream m;
        EXPECT_EQ(s.init(f.anfrage.c_str(), &m), 1) << f.anfrage;
        EXPECT_EQ(m.str(), f.baum) << f.anfrage;
    }
}

// Depth and length are told apart: 2000 nested parentheses are refused with a depth message rather
// than recursing without bound, while 100000 operands side by side at one level must still parse.
TEST(SelectAnfrage, TiefeVerschachtelungWirdAbgelehntLangeKettenNicht) {
    Select s;
    std::ostringstream m;
    std::string tief = std::string(2000, '(') + "a" + std::string(2000, ')');
    EXPECT_EQ(s.init(tief.c_str(), &m), 1);
    EXPECT_NE(m.str().find("src\\select470 ausdruck zu tief verschachtelt\n"), std::string::npos);
    // A run of 2000 prefix minus signs nests each operand inside the next, so it is refused too;
    // only the result is checked, since m still holds the earlier message.
    std::string minus(2000, '-');
    minus += "a";
    EXPECT_EQ(s.init(minus.c_str(), &m), 1);

    // Long lists of alternatives and conditions, as control files carry them.
    std::string oder, und;
    // oder becomes w0/w1/.../w99999/treffer and und becomes +w0-x+w1-x... for every number up to
    // 99999.
    for (int i = 0; i < 100000; ++i) {
        std::string nr = std::to_string(i);
        oder.append("w").append(nr).append("/");
        und.append("+w").append(nr).append("-x");
    }
    oder += "treffer";
    // The same Select is reused after failed calls, so init has to replace whatever an earlier
    // query left behind.
    ASSERT_EQ(s.init(oder.c_str(), &m), 0);
    // The line holds none of the w texts; it is selected through the last alternative alone, after
    // all 100000 others failed.
    EXPECT_TRUE(s.work_rec("ein treffer\n"));
    EXPECT_FALSE(s.work_rec("nichts\n"));
    ASSERT_EQ(s.init(und.c_str(), &m), 0);
    // The line lacks w0, the first required text, so the whole chain of conditions fails.
    EXPECT_FALSE(s.work_rec("w1\n"));
}

// One line judged by a query, and whether work_rec must select it.
struct ZeilenFall {
    std::string anfrage;
    std::string zeile;  // as Getline gives it
    bool erwartet;
};

// clang-format off
const ZeilenFall kZeilen[] = {
    {"", "x\n", true},
    {"a", "xay\n", true},
    {"a", "xyz\n", false},
    {"Ab", "ab\n", false},
    {"-a", "b\n", true},
    {"-a", "a\n", false},
    {"+a", "a\n", true},
    {"/a", "b\n", false},
    {"a-b", "ab\n", false},
    {"a-b", "a\n", true},
    {"a+b/c", "ac\n", true},
    {"a+b/c", "bc\n", false},
    {"(a+b)/c", "c\n", true},
    {"(a+b)/c", "a\n", false},
    {"a-", "a\n", false},
    {"3000=", "3000 x\n", true},
    {"3000=", "x3000\n", false},
    {"3000=", "300\n", false},
    {"3000=autor", "3000 autor\n", true},
    {"3000=autor", "3000 x\n", false},
    {"3000=autor", "4000 autor\n", false},
    {"3000=a/b", "b\n", true},
    {"3000=-a", "3000 a\n", false},
    {"3000=-a", "3000 b\n", true},
    {"c\n", "abc\n", true},
    {"c\n", "cab\n", false},
    {"[4,\"0-9\"]=", "1234x\n", true},
    {"[4,\"0-9\"]=", "123x\n", false},
    {"[\"-0-9\"]=", "x1\n", true},
    {"[\"-0-9\"]=", "1x\n", false},
    {"[]'x'=", "abcx\n", true},
    {"[]'x'=", "abc\n", false},
    {"[3]'x'=", "abcx\n", true},
    {"[3]'x'=", "abx\n", false},
    {"[5]=", "abcd\n", true},
    {"[6]=", "abcd\n", false},
    {"['a-z']'1'=", "abc1\n", true},
    {"['a-z']'1'=", "1\n", false},
    {"[0,'a-z']'1'=", "1\n", true},
    {"[2,'a-z']'1'=", "ab1\n", true},
    {"[2,'a-z']'1'=", "abc1\n", false},
    {"[2,'a-z']'1'=", "a1\n", false},
    {"[]['0-9']'x'=", "ab12x\n", true},
    {"[]['0-9']'x'=", "ab12yx\n", false},
    {"[]['0-9']=", "abc\n", false},
    {"[][2,'0-9']'x'=", "ab12x\n", true},
    {"[][2,'0-9']'x'=", "ab1x\n", true},
    {"[][2,'0-9']'x'=", "ab1234x\n", false},
    {"[][3]'x'=", "abcx\n", true},
    {"a[]=", "a\n", true},
    {"a[]b=", "a12b\n", true},
    {"[]b[]c=x", "abxc\n", true},
    {"[]b[]c=x", "abc\n", false},
    {"[]\"\\n\"=", "a\n", true},
    {"a\\00b", std::string("xa\0b\n", 5), true},
};
// clang-format on

TEST(SelectAuswertung, Zeilen) {
    // The cases show that matching is case sensitive (Ab against ab), that 3000= needs the field
    // at the line start, and that the line feed is part of the text, so c\n matches only where c
    // ends the line.
    for (const ZeilenFall& f : kZeilen) {
        Select s;
        std::ostringstream m;
        ASSERT_EQ(s.init(f.anfrage.c_str(), &m), 0) << f.anfrage << "\n" << m.str();
        EXPECT_EQ(s.work_rec(f.zeile), f.erwartet) << f.anfrage << " auf " << f.zeile;
    }
}

// One title block is written to a temporary file and read back once by Tit; get_tit returning 0
// means a whole title was read.
TEST(SelectAuswertung, Titel) {
    FILE* d = std::tmpfile();
    const std::string titel = "0000 1\r\n3000 Meier\n4000 Verlag x\n\n";
    std::fwrite(titel.data(), 1, titel.size(), d);
    std::rewind(d);
    Tit t(d);
    ASSERT_EQ(t.get_tit(), 0);
    const std::pair<std::string, bool> faelle[] = {
        {"4000=Verlag", true},
        {"3000=Verlag", false},  // both parts must hold on one line
        {"3000=Meier+4000=", true},
        {"Meier+Verlag", true},
        {"Meier-Verlag", false},
        {"-Verlag", false},
        {"Meier\\n4000", true},  // texts may reach across lines of a title
        {"1\\r", false},         // the CR was dropped
        {"x\\n\\n", true},       // the block ends with the closing empty line
        {"x\\n\\n\\n", false},
        {"[]'Verlag'=", true},
        {"5000=/0000=1", true},
    };
    // All queries are judged against the one title read above, so work_tit must leave t as it
    // found it for the next query.
    for (const auto& [anfrage, erwartet] : faelle) {
        Select s;
        std::ostringstream m;
        ASSERT_EQ(s.init(anfrage.c_str(), &m), 0) << anfrage << "\n" << m.str();
        EXPECT_EQ(s.work_tit(t), erwartet) << anfrage;
    }
    std::fclose(d);
}

// Select::Textsuche::finde is checked against std::string::find over many random haystacks and
// needles; a null result stands for npos, any other is turned into an offset, so both the position
// and the absence of a hit must agree.
TEST(SelectTextsuche, FindetWieFind) {
    Zufall zufall{0x9E3779B97F4A7C15ULL};
    for (int runde = 0; runde < 20000; ++runde) {
        // A small alphabet, so that first and last bytes often agree without a match.
        std::string heu(zufall(90), 'a'), text(zufall(20), 'a');
        for (char& c : heu) c = static_cast<char>('a' + zufall(3));
        for (char& c : text) c = static_cast<char>('a' + zufall(3));
        // The needle is only sometimes placed into the haystack, so rounds with a real hit and
        // rounds without one are both tested; when text is empty, find gives 0 and finde must
        // return the haystack's start.
        if (!text.empty() && zufall(2)) heu.insert(zufall(static_cast<uint32_t>(heu.size()) + 1), text);
        Select::Textsuche suche(text);
        size_t f = heu.find(text);
        const char* r = suche.finde(heu.data(), heu.size());
        ASSERT_EQ(r ? static_cast<size_t>(r - heu.data()) : std::string::npos, f)
            << "'" << text << "' in '" << heu << "'";
    }
}

// recsel searches a required text over whole blocks and looks only at the lines around its
// hits; the outcome must be that of judging every line on its own.
TEST(SelectRecsel, BlocksucheGleichZeilenweiserAuswahl) {
    // The input exceeds 3 MiB of random words with a mix of \n and \r\n line ends and now and then
    // a long run of L.
    std::string eingabe;
    Zufall zufall{88172645463325252ULL};
    const char* woerter[] = {"Mueller", "Haus", "Wagner", "a", "b", "3000 ", "x", "r\r", "Q"};
    while (eingabe.size() < (size_t{3} << 20)) {
        // When the size lands in this window, one line of 1.5 million bytes ending in Mueller is
        // added, so a hit lies far from its line's start.
        if (eingabe.size() > 500000 && eingabe.size() < 500100)
            eingabe += std::string(1500000, 'L') + "Mueller";  // longer than a read block
        if (zufall(5000) == 0) eingabe += std::string(zufall(200000), 'L');
        for (uint32_t k = 0, n = zufall(12); k < n; ++k) eingabe += woerter[zufall(9)];
        eingabe += zufall(5) == 0 ? "\r\n" : "\n";
    }
    eingabe += "Mueller Haus r\r";  // a last line without line feed
    FILE* ein = std::tmpfile();
    std::fwrite(eingabe.data(), 1, eingabe.size(), ein);

    // The queries cover required texts, negation, alternatives, bracket ranges, a field condition,
    // texts holding \r or \n, and the empty query, which selects every line.
    const char* anfragen[] = {"Mueller", "Mueller+Haus-Wagner+['A-Z']=", "3000=x", "-a",
                              "a/b", "['A-Z']=Haus", "r\\r", "Haus\\n", "Haus+r\\r", ""};
    for (const char* anfrage : anfragen) {
        // starte_modul runs recsel over the input with the query; its output and messages are
        // compared with the reference loop below.
        ModulLauf l = starte_modul(recsel, eingabe, anfrage);
        ASSERT_EQ(l.status, 0) << anfrage << l.meldungen;

        Select s;
        std::ostringstream m;
        ASSERT_EQ(s.init(anfrage, &m), 0);
        // The reference reads from the start of the file again, since the write and the previous
        // query's loop left it at its end.
        std::rewind(ein);
        std::string zeile, erwartet;
        uint64_t gelesen = 0, selektiert = 0;
        // Each line comes from Getline with its line end and is judged on its own by work_rec;
        // selected lines joined in order give the expected output, and the two counts give the
        // expected closing message.
        while (Getline(ein, &zeile) == 0) {
            ++gelesen;
            if (s.work_rec(zeile)) {
                ++selektiert;
                erwartet += zeile;
            }
        }
        // On a failure only the query is printed, not the megabytes of both texts.
        EXPECT_TRUE(l.aus == erwartet) << anfrage;
        EXPECT_EQ(l.meldungen, "RECSEL hat " + std::to_string(selektiert) + " von " +
                                   std::to_string(gelesen) + " Zeilen selektiert.\n");
    }
    std::fclose(ein);
}

}  // namespace
}  // namespace zebo
