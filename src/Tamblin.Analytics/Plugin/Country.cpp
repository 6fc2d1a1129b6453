/*
 * Translates three-letter country codes into two-letter ones, ignoring case, from a fixed table
 * compiled into the program. Convert3To2 looks first in a process-wide map of codes already found
 * and walks the table only on a miss, storing what it finds there. The table search and the map
 * each have their own comparison, and the two must agree on which spellings are the same code.
 */
#include "Tamblin.Analytics/Plugin/Country.h"

#include <algorithm>
#include <array>
#include <map>

#include "Platform/core/ProcessState.h"

namespace Tamblin::Analytics::Plugin {

namespace {

// clang-format off
constexpr std::array kCountries{
    Country{"AF", "AFG"}, Country{"AX", "ALA"}, Country{"AL", "ALB"}, Country{"DZ", "DZA"}, Country{"AS", "ASM"},
    Country{"AD", "AND"}, Country{"AO", "AGO"}, Country{"AI", "AIA"}, Country{"AQ", "ATA"}, Country{"AG", "ATG"},
    Country{"AR", "ARG"}, Country{"AM", "ARM"}, Country{"AW", "ABW"}, Country{"AU", "AUS"}, Country{"AT", "AUT"},
    Country{"AZ", "AZE"}, Country{"BS", "BHS"}, Country{"BH", "BHR"}, Country{"BD", "BGD"}, Country{"BB", "BRB"},
    Country{"BY", "BLR"}, Country{"BE", "BEL"}, Country{"BZ", "BLZ"}, Country{"BJ", "BEN"}, Country{"BM", "BMU"},
    Country{"BT", "BTN"}, Country{"BO", "BOL"}, Country{"BQ", "BES"}, Country{"BA", "BIH"}, Country{"BW", "BWA"},
    Country{"BV", "BVT"}, Country{"BR", "BRA"}, Country{"IO", "IOT"}, Country{"BN", "BRN"}, Country{"BG", "BGR"},
    Country{"BF", "BFA"}, Country{"BI", "BDI"}, Country{"CV", "CPV"}, Country{"KH", "KHM"}, Country{"CM", "CMR"},
    Country{"CA", "CAN"}, Country{"KY", "CYM"}, Country{"CF", "CAF"}, Country{"TD", "TCD"}, Country{"CL", "CHL"},
    Country{"CN", "CHN"}, Country{"CX", "CXR"}, Country{"CC", "CCK"}, Country{"CO", "COL"}, Country{"KM", "COM"},
    Country{"CG", "COG"}, Country{"CD", "COD"}, Country{"CK", "COK"}, Country{"CR", "CRI"}, Country{"CI", "CIV"},
    Country{"HR", "HRV"}, Country{"CU", "CUB"}, Country{"CW", "CUW"}, Country{"CY", "CYP"}, Country{"CZ", "CZE"},
    Country{"DK", "DNK"}, Country{"DJ", "DJI"}, Country{"DM", "DMA"}, Country{"DO", "DOM"}, Country{"EC", "ECU"},
    Country{"EG", "EGY"}, Country{"SV", "SLV"}, Country{"GQ", "GNQ"}, Country{"ER", "ERI"}, Country{"EE", "EST"},
    Country{"SZ", "SWZ"}, Country{"ET", "ETH"}, Country{"FK", "FLK"}, Country{"FO", "FRO"}, Country{"FJ", "FJI"},
    Country{"FI", "FIN"}, Country{"FR", "FRA"}, Country{"GF", "GUF"}, Country{"PF", "PYF"}, Country{"TF", "ATF"},
    Country{"GA", "GAB"}, Country{"GM", "GMB"}, Country{"GE", "GEO"}, Country{"DE", "DEU"}, Country{"GH", "GHA"},
    Country{"GI", "GIB"}, Country{"GR", "GRC"}, Country{"GL", "GRL"}, Country{"GD", "GRD"}, Country{"GP", "GLP"},
    Country{"GU", "GUM"}, Country{"GT", "GTM"}, Country{"GG", "GGY"}, Country{"GN", "GIN"}, Country{"GW", "GNB"},
    Country{"GY", "GUY"}, Country{"HT", "HTI"}, Country{"HM", "HMD"}, Country{"VA", "VAT"}, Country{"HN", "HND"},
    Country{"HK", "HKG"}, Country{"HU", "HUN"}, Country{"IS", "ISL"}, Country{"IN", "IND"}, Country{"ID", "IDN"},
    Country{"IR", "IRN"}, Country{"IQ", "IRQ"}, Country{"IE", "IRL"}, Country{"IM", "IMN"}, Country{"IL", "ISR"},
    Country{"IT", "ITA"}, Country{"JM", "JAM"}, Country{"JP", "JPN"}, Country{"JE", "JEY"}, Country{"JO", "JOR"},
    Country{"KZ", "KAZ"}, Country{"KE", "KEN"}, Country{"KI", "KIR"}, Country{"KP", "PRK"}, Country{"KR", "KOR"},
    Country{"KW", "KWT"}, Country{"KG", "KGZ"}, Country{"LA", "LAO"}, Country{"LV", "LVA"}, Country{"LB", "LBN"},
    Country{"LS", "LSO"}, Country{"LR", "LBR"}, Country{"LY", "LBY"}, Country{"LI", "LIE"}, Country{"LT", "LTU"},
    Country{"LU", "LUX"}, Country{"MO", "MAC"}, Country{"MK", "MKD"}, Country{"MG", "MDG"}, Country{"MW", "MWI"},
    Country{"MY", "MYS"}, Country{"MV", "MDV"}, Country{"ML", "MLI"}, Country{"MT", "MLT"}, Country{"MH", "MHL"},
    Country{"MQ", "MTQ"}, Country{"MR", "MRT"}, Country{"MU", "MUS"}, Country{"YT", "MYT"}, Country{"MX", "MEX"},
    Country{"FM", "FSM"}, Country{"MD", "MDA"}, Country{"MC", "MCO"}, Country{"MN", "MNG"}, Country{"ME", "MNE"},
    Country{"MS", "MSR"}, Country{"MA", "MAR"}, Country{"MZ", "MOZ"}, Country{"MM", "MMR"}, Country{"NA", "NAM"},
    Country{"NR", "NRU"}, Country{"NP", "NPL"}, Country{"NL", "NLD"}, Country{"NC", "NCL"}, Country{"NZ", "NZL"},
    Country{"NI", "NIC"}, Country{"NE", "NER"}, Country{"NG", "NGA"}, Country{"NU", "NIU"}, Country{"NF", "NFK"},
    Country{"MP", "MNP"}, Country{"NO", "NOR"}, Country{"OM", "OMN"}, Country{"PK", "PAK"}, Country{"PW", "PLW"},
    Country{"PS", "PSE"}, Country{"PA", "PAN"}, Country{"PG", "PNG"}, Country{"PY", "PRY"}, Country{"PE", "PER"},
    Country{"PH", "PHL"}, Country{"PN", "PCN"}, Country{"PL", "POL"}, Country{"PT", "PRT"}, Country{"PR", "PRI"},
    Country{"QA", "QAT"}, Country{"RE", "REU"}, Country{"RO", "ROU"}, Country{"RU", "RUS"}, Country{"RW", "RWA"},
    Country{"BL", "BLM"}, Country{"SH", "SHN"}, Country{"KN", "KNA"}, Country{"LC", "LCA"}, Country{"MF", "MAF"},
    Country{"PM", "SPM"}, Country{"VC", "VCT"}, Country{"WS", "WSM"}, Country{"SM", "SMR"}, Country{"ST", "STP"},
    Country{"SA", "SAU"}, Country{"SN", "SEN"}, Country{"RS", "SRB"}, Country{"SC", "SYC"}, Country{"SL", "SLE"},
    Country{"SG", "SGP"}, Country{"SX", "SXM"}, Country{"SK", "SVK"}, Country{"SI", "SVN"}, Country{"SB", "SLB"},
    Country{"SO", "SOM"}, Country{"ZA", "ZAF"}, Country{"GS", "SGS"}, Country{"SS", "SSD"}, Country{"ES", "ESP"},
    Country{"LK", "LKA"}, Country{"SD", "SDN"}, Country{"SR", "SUR"}, Country{"SJ", "SJM"}, Country{"SE", "SWE"},
    Country{"CH", "CHE"}, Country{"SY", "SYR"}, Country{"TW", "TWN"}, Country{"TJ", "TJK"}, Country{"TZ", "TZA"},
    Country{"TH", "THA"}, Country{"TL", "TLS"}, Country{"TG", "TGO"}, Country{"TK", "TKL"}, Country{"TO", "TON"},
    Country{"TT", "TTO"}, Country{"TN", "TUN"}, Country{"TR", "TUR"}, Country{"TM", "TKM"}, Country{"TC", "TCA"},
    Country{"TV", "TUV"}, Country{"UG", "UGA"}, Country{"UA", "UKR"}, Country{"AE", "ARE"}, Country{"GB", "GBR"},
    Country{"US", "USA"}, Country{"UM", "UMI"}, Country{"UY", "URY"}, Country{"UZ", "UZB"}, Country{"VU", "VUT"},
    Country{"VE", "VEN"}, Country{"VN", "VNM"}, Country{"VG", "VGB"}, Country{"VI", "VIR"}, Country{"WF", "WLF"},
    Country{"EH", "ESH"}, Country{"YE", "YEM"}, Country{"ZM", "ZMB"}, Country{"ZW", "ZWE"},
};
// clang-format on

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Two views of different length are unequal from the start, so "KO" does not match "KOR", while
  // "kor" does.
  return std::ranges::equal(a, b, [](char x, char y) {
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 can
    // be negative; the cast keeps odd input within range.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Orders the keys of the map without regard to case. The is_transparent member lets find take a
// string_view directly; without it the map would accept only its own key type, and each lookup
// would have to build a std::string first.
struct IgnoringCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    // The map treats two keys as the same when neither sorts before the other. "kor" and "KOR" are
    // such a pair and share one entry, while "KO" sorts before "KOR" as its prefix. The order has
    // to stay strict: with <= in place of <, equal codes would each sort before the other and
    // lookups would break.
    return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  }
};

/// The codes already looked up, under the spelling they were first asked with.
Platform::ProcessState<std::map<std::string, std::string_view, IgnoringCase>> found;

}  // namespace

// The span refers to the table itself, which lives as long as the program, so a caller may keep
// it. The entries come in table order, which is not the order of either code.
std::span<const Country> Country::List() { return kCountries; }

// Gives an empty text for a code the table does not hold. Asked for "kor", it misses the map,
// finds KOR in the table, stores "kor" with "KR" and returns "KR"; a later "KOR" is answered from
// that same entry.
std::string Country::Convert3To2(std::string_view threeLetterCode) {
  // No table entry has an empty code, so an empty request is answered without searching.
  if (threeLetterCode.empty()) return {};
  if (const auto cached = found->find(threeLetterCode); cached != found->end()) return std::string(cached->second);
  // The table is not sorted by three-letter code (ALB is followed by DZA and then ASM), so a
  // binary search would miss entries; it is walked from the start, and the first match is taken.
  const auto match = std::ranges::find_if(
      kCountries, [&](const Country& country) { return SameIgnoringCase(country.ThreeLetterCode, threeLetterCode); });
  // A failed search is not remembered, so an unknown code walks the whole table each time it is
  // asked for. In return the map holds only codes from the table, one entry for each at most,
  // however many unknown texts come in.
  if (match == kCountries.end()) return {};
  // The key is copied into a string of its own because the caller's view may not outlive this
  // call. The value can remain a view, since the characters it points to belong to the constant
  // table and are never freed. Nothing is overwritten here: the lookup above has just shown that
  // the key is absent.
  found->emplace(std::string(threeLetterCode), match->TwoLetterCode);
  return std::string(match->TwoLetterCode);
}

}  // namespace Tamblin::Analytics::Plugin
