#pragma once
// What both pages' bindings hand over alike: the language, the count's storage key and the
// size of a pixel. One definition, so that the launcher and Trevalo can never disagree.
#include "common/count_file.h"
#include "common/language.h"
#include "common/screen_probe.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace quirell::web {

// A CSS pixel is 1/96 inch, as the reference screen's pixel: 15 twips.
constexpr double kTwipsPerPixel = kTwipsPerInch / 96.0;

// The running language: the first of the preferences (an array of strings) that the suite
// speaks.
inline std::string SetLanguage(const emscripten::val& preferences) {
  return quirell::SetLanguage(emscripten::vecFromJSArray<std::string>(preferences));
}

// The languages a page offers to choose: {code, name} each.
inline emscripten::val Languages() {
  emscripten::val list = emscripten::val::array();
  for (const auto& [code, name] : ChoosableLanguages()) {
    emscripten::val entry = emscripten::val::object();
    entry.set("code", code);
    entry.set("name", name);
    list.call<void>("push", entry);
  }
  return list;
}

// Where the pages keep the count file's content in the browser's storage.
inline std::string CountKey() { return std::string("quirell/") + kCountFileName; }

} // namespace quirell::web
