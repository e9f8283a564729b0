/*
 * Checks how a language is chosen from locale names and how that choice affects texts and data
 * files. Preferences are tried in order, and Catalan, the language the texts are written in,
 * serves when none is spoken or a translation is missing. The chosen language is state shared by
 * the whole process, so the fixture resets it after each test.
 */
#include "common/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

struct LanguageTest : ::testing::Test {
  void TearDown() override { quirell::SetLanguage({}); }
};

TEST_F(LanguageTest, CatalanIsShownAsWrittenAndAnUnknownTextFallsBackToIt) {
  const char* text = "Temperatura màxima";
  // Compares pointers, not characters: an untranslated text comes back as the very pointer passed
  // in.
  EXPECT_EQ(quirell::Tr(text), text);
  quirell::SetLanguage({"es"});
  EXPECT_STREQ(quirell::Tr(text), "Temperatura máxima");
  const char* unknown = "Cap catàleg no té aquest text";
  EXPECT_EQ(quirell::Tr(unknown), unknown);
  EXPECT_EQ(quirell::Tr(nullptr), nullptr);
}

// Only the language part counts, in either case: territory, encoding and modifier are ignored, and
// a language without a catalogue gives an empty string.
TEST_F(LanguageTest, APreferenceNamesTheLanguageItsLocaleSpeaks) {
  const std::map<std::string, std::string> cases{
      {"es_ES.UTF-8", "es"},
      {"en_GB.UTF-8", "en"},
      {"en-US", "en"},
      {"EN", "en"},
      {"ca_ES@valencia", "ca"},
      {"ca", "ca"},
      {"de_DE.UTF-8", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
  };
  for (const auto& [preference, language] : cases)
    EXPECT_EQ(quirell::SpokenLanguage(preference), language) << preference;
}

TEST_F(LanguageTest, TheFirstSpokenPreferenceWinsElseCatalan) {
  EXPECT_EQ(quirell::SetLanguage({"de", "en_GB", "es"}), "en");
  EXPECT_EQ(quirell::SetLanguage({"ca", "es"}), "ca");
  EXPECT_EQ(quirell::SetLanguage({"de", "fr"}), "ca");
  EXPECT_STREQ(quirell::Tr("Gas"), "Gas");
}

// The lookup function receives only a variable's name, so the table it searches is passed through
// this pointer, which must be set before each call.
const std::map<std::string, std::string>* environment;
const char* FromTable(const char* name) {
  const auto it = environment->find(name);
  return it == environment->end() ? nullptr : it->second.c_str();
}

// LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE puts its own list ahead of the
// locale, without empty entries: de:en::es with a Catalan LANG gives de, en, es and then
// ca_ES.UTF-8.
TEST_F(LanguageTest, TheDesktopsPreferencesAreReadAsGettextReadsThem) {
  using Env = std::map<std::string, std::string>;
  const std::vector<std::pair<Env, std::vector<std::string>>> cases{
      {{}, {}},
      {{{"LANG", "es_ES.UTF-8"}}, {"es_ES.UTF-8"}},
      {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, {"en_GB.UTF-8"}},
      {{{"LC_ALL", "ca_ES.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, {"ca_ES.UTF-8"}},
      {{{"LANGUAGE", "de:en::es"}, {"LANG", "ca_ES.UTF-8"}}, {"de", "en", "es", "ca_ES.UTF-8"}},
      // The C locale turns LANGUAGE off.
      {{{"LANGUAGE", "es"}, {"LANG", "C.UTF-8"}}, {"C.UTF-8"}},
      {{{"LANGUAGE", "es"}, {"LANG", ""}}, {}},
  };
  for (const auto& [env, preferences] : cases) {
    environment = &env;
    EXPECT_EQ(quirell::DesktopPreferences(FromTable), preferences);
  }
}

TEST_F(LanguageTest, ADataFileIsTheLanguagesCopyWhenThereIsOne) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "quirell-language-test";
  // The folder's name is fixed, so leftovers of an interrupted run are cleared first.
  fs::remove_all(folder);
  fs::create_directories(folder / "en");
  std::ofstream(folder / "G.pdf") << "ca";
  std::ofstream(folder / "en" / "G.pdf") << "en";
  const std::string guide = (folder / "G.pdf").string();
  const std::string other = (folder / "T.pdf").string();

  EXPECT_EQ(quirell::Localised(guide), guide);
  quirell::SetLanguage({"en"});
  EXPECT_EQ(quirell::Localised(guide), (folder / "en" / "G.pdf").string());
  EXPECT_EQ(quirell::Localised(other), other); // no English copy: the Catalan one
  // There is no es folder, so the path comes back unchanged.
  quirell::SetLanguage({"es"});
  EXPECT_EQ(quirell::Localised(guide), guide);
  fs::remove_all(folder);
}

} // namespace
