#pragma once
// The language the programs speak. Catalan is the source: every text is written in Catalan
// in its home, and a translation is looked up by that Catalan text in the catalogues compiled
// from po/*.po at build time. No run-time files, so the desktop and the WebAssembly build
// read the same tables.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quirell {

// The source language: what every text is written in, and what is shown without a catalogue.
inline constexpr const char* kSourceLanguage = "ca";
inline constexpr const char* kSourceLanguageName = "Català";

struct CatalogueEntry {
  const char* catalan;
  const char* translation;
};
// One compiled .po file; entries sorted by their Catalan text (strcmp order).
struct Catalogue {
  const char* language; // as the .po file is named: "es", "en", "pt_BR"
  const char* name;     // in itself, from the file's X-Language-Name: "Español"
  const CatalogueEntry* entries;
  std::size_t count;
};

// The catalogues this build holds, the source language's not among them. Codes from qaa to
// qtz are for local use (the pseudo-language): they work when asked for by name, but a list
// of languages to choose from leaves them out.
const std::vector<Catalogue>& Catalogues();

// The text in the running language; the Catalan text itself when the language is Catalan
// or the catalogue has no translation of it. The result lives as long as the program.
const char* Tr(const char* catalan);

struct Choosable {
  std::string code, name;
};
// The languages to offer in a choice, Catalan first, each named in itself; the codes for
// local use are left out.
std::vector<Choosable> ChoosableLanguages();

// The running language's code ("ca" unless set).
const std::string& Language();

// Sets the running language to the first of the preferences that this build speaks, and
// returns it; Catalan when none is spoken. A preference may be a locale name
// ("es_ES.UTF-8", "en-GB", "pt_BR@euro"): its territory is tried first, then its language
// alone. "C" and "POSIX" speak no language and are passed over.
const std::string& SetLanguage(const std::vector<std::string>& preferences);

// The language a preference names in this build, or "" when it names none.
std::string SpokenLanguage(std::string_view preference);

// The running language's version of a data file: PATH with the language's folder put before
// its file name ("Arxius_quirell/es/G_Trevalo.pdf") when that file exists, else PATH itself,
// the Catalan one.
std::string Localised(const std::string& path);

// The desktop's preferences as gettext reads them: the LANGUAGE list, then the first set
// of LC_ALL, LC_MESSAGES and LANG. getenv is passed in so tests need not change the
// environment.
std::vector<std::string> DesktopPreferences(const char* (*getenv)(const char*));

} // namespace quirell
