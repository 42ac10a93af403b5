// How the tests that run every module of the module table call each one: its input, and the
// arguments besides input and output that make it write output for that input.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zebo_test {

// The input of such a run: title records, so that the title modules find records, the
// selections "Titel" and the sorts a key; the comparisons read half of it as their second
// file (zwei.txt).
inline std::string titel_eingabe() {
    std::string titel;
    for (int i = 0; i < 50; ++i) {
        titel += "3000 Titel " + std::to_string(i) + " ueber Haeuser\n";
        titel += "4000 Autor " + std::to_string(i % 7) + "\n\n";
    }
    return titel;
}

// What each module needs besides input and output so that it writes output for
// titel_eingabe(). A module missing here fails the tests: add its row.
inline const std::map<std::string, std::vector<std::string>, std::less<>> kModulAufruf = {
    {"reca", {"ss=$=&;"}},
    {"recapis", {"ss=$=&;"}},
    {"ansi2utf", {}},
    {"utf2ansi", {}},
    {"utf8sta", {}},
    {"recsort", {"ss=s=1,l=5"}},
    {"titsort", {"ss=kat=3000,s=1,l=20"}},
    {"recsel", {"ss=Titel"}},
    {"titsel", {"ss=Titel"}},
    {"reccon", {"ss=[a]=[a]"}},
    {"muscon", {"ss=e=E"}},
    {"charcon", {"ss=e=E"}},
    {"addsub", {"ss=addanf=x"}},
    {"charsta", {}},
    {"utfsta", {}},
    {"recsta", {"ss=s=1,l=4"}},
    {"katsta", {}},
    {"wortsta", {}},
    {"hexdump", {}},
    {"dos2win", {}},
    {"win2dos", {}},
    {"trim", {}},
    {"utf2dos", {}},
    {"dos2utf", {}},
    {"utf2win", {}},
    {"win2utf", {}},
    {"utf2iso", {}},
    {"iso2utf", {}},
    {"wortvgl", {"zwei=zwei.txt"}},
    {"recvgl", {"zwei=zwei.txt"}},
};

}  // namespace zebo_test
