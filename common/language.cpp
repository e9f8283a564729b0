/*
 * Chooses the running language from a list of preferences and serves every later lookup from that
 * one choice. SetLanguage reduces each preference to a code and stores the code with its catalogue
 * in a single shared state, which Tr, Language and Localised then read. Until it has run, or when
 * Catalan is chosen, the catalogue pointer is null and texts and paths come back as they were
 * given.
 */
#include "common/language.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quirell {
namespace {

struct Running {
  std::string code = kSourceLanguage;
  const Catalogue* catalogue = nullptr;
};

// Built on first use, so a call made while other globals are still being initialised finds it
// ready. Nothing locks it.
Running& running() {
  static Running r;
  return r;
}

// Exact, case-sensitive match, so callers must bring the code to the catalogue's spelling first.
// The pointer leads into the vector Catalogues() returns, whose elements must therefore stay where
// they are.
const Catalogue* Find(std::string_view code) {
  for (const Catalogue& c : Catalogues())
    if (code == c.language) return &c;
  return nullptr;
}

} // namespace

const char* Tr(const char* catalan) {
  const Catalogue* c = running().catalogue;
  if (!c || !catalan) return catalan;
  const CatalogueEntry* end = c->entries + c->count;
  // The binary search relies on entries in strcmp order; lower_bound may stop at a later text or
  // at the end, hence the equality test below.
  const CatalogueEntry* e =
      std::lower_bound(c->entries, end, catalan, [](const CatalogueEntry& x, const char* key) {
        return std::strcmp(x.catalan, key) < 0;
      });
  return e != end && std::strcmp(e->catalan, catalan) == 0 ? e->translation : catalan;
}

const std::string& Language() { return running().code; }

std::vector<Choosable> ChoosableLanguages() {
  std::vector<Choosable> list{{kSourceLanguage, kSourceLanguageName}};
  for (const Catalogue& c : Catalogues()) {
    const std::string_view code(c.language);
    // Plain text order: with three characters, "qaa" to "qtz" takes in "qps" but not "que".
    const bool local = code.size() == 3 && code >= "qaa" && code <= "qtz";
    if (!local) list.push_back({c.language, c.name});
  }
  return list;
}

std::string SpokenLanguage(std::string_view preference) {
  // Drop the encoding and the modifier; browsers write "en-GB" where locales write "en_GB".
  std::string name(preference.substr(0, preference.find_first_of(".@")));
  std::replace(name.begin(), name.end(), '-', '_');
  if (name.empty() || name == "C" || name == "POSIX") return "";
  const std::string language = name.substr(0, name.find('_'));
  std::string lower = language;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (lower == kSourceLanguage) return kSourceLanguage;
  if (name.size() > language.size()) {
    std::string territory = lower + name.substr(language.size());
    // The + 1 steps over the underscore, which is there because name is longer than language.
    // "PT-br" becomes "PT_br", then "pt_BR".
    std::transform(territory.begin() + static_cast<std::ptrdiff_t>(lower.size()) + 1,
                   territory.end(),
                   territory.begin() + static_cast<std::ptrdiff_t>(lower.size()) + 1,
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (Find(territory)) return territory;
  }
  return Find(lower) ? lower : "";
}

const std::string& SetLanguage(const std::vector<std::string>& preferences) {
  Running& r = running();
  // Starts again from Catalan, so a list that matches nothing doesn't keep the previous language.
  r = Running{};
  for (const std::string& p : preferences) {
    const std::string code = SpokenLanguage(p);
    if (code.empty()) continue;
    r.code = code;
    // Null for "ca", yet the loop still ends: Catalan ahead of "es" wins.
    r.catalogue = Find(code);
    break;
  }
  return r.code;
}

std::string Localised(const std::string& path) {
  const Running& r = running();
  if (!r.catalogue) return path;
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  const char separator = slash == std::string::npos ? '/' : path[slash];
  const std::string candidate = path.substr(0, name) + r.code + separator + path.substr(name);
  std::error_code error;
  return std::filesystem::is_regular_file(candidate, error) ? candidate : path;
}

std::vector<std::string> DesktopPreferences(const char* (*getenv)(const char*)) {
  std::vector<std::string> preferences;
  const auto set = [&](const char* name) -> const char* {
    const char* value = getenv(name);
    // A variable set to the empty string counts as unset.
    return value && *value ? value : nullptr;
  };
  const char* locale = set("LC_ALL");
  if (!locale) locale = set("LC_MESSAGES");
  if (!locale) locale = set("LANG");
  // As gettext does: LANGUAGE counts only when a locale is set, and not for the C locale.
  const std::string_view name =
      locale ? std::string_view(locale).substr(0, std::string_view(locale).find('.')) : "C";
  const bool plain = name == "C" || name == "POSIX";
  if (const char* list = set("LANGUAGE"); list && !plain) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      // Empty items are dropped: "es::en" gives "es" and "en".
      if (colon != 0) preferences.emplace_back(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  if (locale) preferences.emplace_back(locale);
  return preferences;
}

} // namespace quirell
