// Dates and day numbers: the switch of calendars, flags, the reverse conversion and the limits
// that keep the arithmetic from overflowing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/kalender.h"

namespace zebo {
namespace {

struct DatumFall {
    const char* text;
    const char* optionen;
    int64_t tag;
};

// clang-format off
const DatumFall kDaten[] = {
    {"01.01.2000", "", 730485},        {"2000-01-01", "", 730485},
    {"01.01.2000.a", "", 2451545},     {"3.1.0", "", 0},
    {"1.1.0", "", -2},                 {"1.1.1", "", 364},
    {"1.1.1.v", "", -2},               {"1.1.2", "v", -367},     // 2 BC: the year -1
    {"04.10.1582", "", 578100},        {"15.10.1582", "", 578101},
    {"15.10.1582", "j", 578111},       {"04.10.1582.g", "", 578090},
    {"15.10.1582.gj", "", 578111},     // "j" wins
    {"01.01.1900", "", 693961},        {"01.01.1970", "", 719528},
    {"29.02.1900", "", 694020},        {"01.03.1900", "", 694020},  // not checked: one day
    {"31.02.2024", "", 739312},        {"02.03.2024", "", 739312},
    {"15.03.2024 12:00", "", 739325},  {"15.03.2024", "", 739325},
    {" 15. 3. 2024", "", 739325},      {"2024-03-15-x", "", 739325},
    {"1.13.1000", "", 365614},         {"1.1.1001", "", 365614},   // Julian month 13
    {"1.0.1000", "", 365217},          {"1.12.999", "", 365217},   // Julian month 0
    {"1.1.-4", "", -1463},             {"1.1.-5", "", -1828},      // -4 is a leap year
    {"1.1.4713.v", "", -1721060},      // the first day of the Julian Day Number
};
// clang-format on

TEST(Kalender, LiestDaten) {
    for (const DatumFall& f : kDaten) {
        int64_t tag = -99;
        std::ostringstream m;
        EXPECT_EQ(Kalender().kal2int(f.text, &tag, f.optionen, &m), 0) << f.text;
        EXPECT_EQ(tag, f.tag) << f.text << " " << f.optionen;
        EXPECT_EQ(m.str(), "") << f.text;
    }
}

TEST(Kalender, KeinDatumOderZuGrosseZahlen) {
    for (const char* text : {"", "abc", "15.03", "2024-03", "99999999999.1.2000", "1.1.2147483648",
                             "1.1.-2147483649", "1.99999999999999999999999.1"}) {
        int64_t tag = -99;
        std::ostringstream m;
        EXPECT_EQ(Kalender().kal2int(text, &tag, "", &m), 1) << text;
        EXPECT_EQ(tag, 0) << text;
        EXPECT_EQ(m.str(), "kein datumsformat gefunden") << text;
    }
    // The extremes of the 32-bit range are still dates, without overflow.
    int64_t tag = 0;
    EXPECT_EQ(Kalender().kal2int("2147483647.2147483647.2147483647", &tag, "", nullptr), 0);
    EXPECT_GT(tag, 0);
    EXPECT_EQ(Kalender().kal2int("-2147483648.-2147483648.-2147483648.v", &tag, "j", nullptr), 0);
}

struct TextFall {
    int64_t tag;
    const char* optionen;
    const char* text;
};

// clang-format off
const TextFall kTexte[] = {
    {730485, "", "01.01.2000"},       {730485, "g", "01.01.2000.g"},
    {578100, "", "04.10.1582"},       {578101, "", "15.10.1582"},
    {578101, "j", "05.10.1582.j"},    {578101, "g", "15.10.1582.g"},
    {-2, "", "01.01.0000"},           {364, "", "01.01.0001"},
    {-1828 - 365, "", "01.01.-006"},  {3650000, "", "12.05.9993"},
    {-1721060, "", "01.01.-4712"},    {0, "", "03.01.0000"},
    {364, "v", "01.01.0000.v"},       {-2, "v", "01.01.0001.v"},   // "v" counts years BC
    {-367, "jv", "01.01.0002.jv"},
};
// clang-format on

TEST(Kalender, SchreibtDatenUndLiestSieZurueck) {
    for (const TextFall& f : kTexte) {
        std::string text;
        EXPECT_EQ(Kalender().int2kal(f.tag, &text, f.optionen, nullptr), 0) << f.tag;
        EXPECT_EQ(text, f.text) << f.tag;
        int64_t zurueck = 0;
        EXPECT_EQ(Kalender().kal2int(text, &zurueck, "", nullptr), 0) << text;
        EXPECT_EQ(zurueck, f.tag) << text;
    }
    // Every day of a long stretch across the switch survives the round trip.
    for (int64_t tag = 570000; tag < 590000; ++tag) {
        std::string text;
        int64_t zurueck = 0;
        Kalender().int2kal(tag, &text, "", nullptr);
        Kalender().kal2int(text, &zurueck, "", nullptr);
        ASSERT_EQ(zurueck, tag) << text;
    }
    // So does every day from the first one written: 31.12.4714 before Christ reads back.
    for (int64_t tag = -1722461; tag < -1718000; ++tag) {
        std::string text;
        int64_t zurueck = 0;
        ASSERT_EQ(Kalender().int2kal(tag, &text, "j", nullptr), 0) << tag;
        Kalender().kal2int(text, &zurueck, "", nullptr);
        ASSERT_EQ(zurueck, tag) << text;
    }
}

TEST(Kalender, TagAusserhalbWirdAbgewiesen) {
    struct {
        int64_t tag;
        const char* meldung;
    } const faelle[] = {{3650001, "src/kalender78int2kal ein > 10000*365\n"},
                        {INT64_MAX, "src/kalender78int2kal ein > 10000*365\n"},
                        {-1722462, "src/kalender79int2kal ein < -1722461\n"},
                        {INT64_MIN, "src/kalender79int2kal ein < -1722461\n"}};
    for (const auto& f : faelle) {
        std::string text = "alt";
        std::ostringstream m;
        EXPECT_EQ(Kalender().int2kal(f.tag, &text, "", &m), 1);
        EXPECT_EQ(text, "");
        EXPECT_EQ(m.str(), f.meldung);
    }
}

TEST(Kalender, Wochentag) {
    EXPECT_EQ(Kalender::wochentag(730485), "Samstag");
    EXPECT_EQ(Kalender::wochentag(730486), "Sonntag");
    EXPECT_EQ(Kalender::wochentag(-1), "Freitag");
    EXPECT_EQ(Kalender::wochentag(INT64_MIN), Kalender::wochentag(INT64_MIN % 7 + 7));
}

}  // namespace
}  // namespace zebo
