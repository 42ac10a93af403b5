// The README's table of modules tells where each module's code is: every name of the module
// table has its row, the row's file exists and defines the entry the module table calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "frontend/module_table.h"

namespace {

namespace fs = std::filesystem;

const fs::path kWurzel = fs::path(__FILE__).parent_path() / ".." / "..";

std::string lies(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Zeile {
    std::string datei, eintritt;
};

// The rows "| name, name | `file` | `entry` |", by module name.
std::map<std::string, Zeile> readme_tabelle() {
    const std::string text = lies(kWurzel / "README.md");
    const std::regex zeile(R"(\n *\| ([a-z0-9, ]+) \| `([^`]+)` \| `([a-z0-9]+)` \|)");
    std::map<std::string, Zeile> tabelle;
    for (std::sregex_iterator i(text.begin(), text.end(), zeile), e; i != e; ++i) {
        std::istringstream namen((*i)[1].str());
        for (std::string name; std::getline(namen >> std::ws, name, ',');)
            EXPECT_TRUE(tabelle.emplace(name, Zeile{(*i)[2], (*i)[3]}).second) << name;
    }
    return tabelle;
}

TEST(ModulDateien, ReadmeNenntJedesModulMitDateiUndEintritt) {
    const std::map<std::string, Zeile> tabelle = readme_tabelle();
    for (const zebo::Modul& m : zebo::modul_tabelle()) {
        const std::string name(m.name);
        SCOPED_TRACE(name);
        const auto z = tabelle.find(name);
        ASSERT_NE(z, tabelle.end()) << "keine Zeile in der Tabelle des README";
        // The entry is named after a module that the table runs through the same function.
        const zebo::Modul* namensgeber = zebo::finde_modul(z->second.eintritt);
        ASSERT_NE(namensgeber, nullptr) << z->second.eintritt;
        EXPECT_EQ(namensgeber->eintritt, m.eintritt) << z->second.eintritt;
        const fs::path datei = kWurzel / z->second.datei;
        ASSERT_TRUE(fs::is_regular_file(datei)) << z->second.datei;
        const std::regex definition("(^|\n)int " + z->second.eintritt +
                                    R"(\(Argumente\* ?a?\) *\{)");
        EXPECT_TRUE(std::regex_search(lies(datei), definition))
            << z->second.datei << " definiert " << z->second.eintritt << " nicht";
    }
    // No row for a module that is gone.
    for (const auto& [name, z] : tabelle) EXPECT_NE(zebo::finde_modul(name), nullptr) << name;
}

}  // namespace
