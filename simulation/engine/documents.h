#pragma once
// The classroom documents that the menus hand to the desktop, as paths relative to the
// current directory, and the entry that opens each.
#include "common/platform.h"
#include "simulation/engine/controls_model.h"
#include "simulation/engine/texts.h"

#include <array>
#include <string>
#include <string_view>

namespace trevalo {

inline constexpr const char* kDataFolder = "Arxius_quirell";

// The data folder, the platform's separator, the file.
inline std::string DataFilePath(std::string_view file) {
  std::string path = kDataFolder;
  path += quirell::kPathSeparator;
  path += file;
  return path;
}

struct ShellDocument {
  MenuEntry ControlsModel::*entry;
  const char* file;
};

// The documents the desktop opens with the application of its choice, in menu order.
inline constexpr std::array<ShellDocument, 6> kShellDocuments{{
    {&ControlsModel::ArxiuText, "Dades.txt"},
    {&ControlsModel::FinPre, "T_Trevalo.pps"},
    {&ControlsModel::FinTeo, "T_Trevalo.pdf"},
    {&ControlsModel::FinProp, "P_Trevalo.pdf"},
    {&ControlsModel::FinPropOdt, "P_Trevalo.odt"},
    {&ControlsModel::FinGuia, "G_Trevalo.pdf"},
}};

// The same entries on the web, where the bundle has no application to hand a document to:
// the notebook is a page of its own, the slide show a PDF made at build time, and the
// reports, with no word processor to drive, a box of links to read or download. Whether
// the file opens in a tab or downloads is the menu table's choice.
struct WebLink {
  const char* text; // nullptr ends the list
  const char* file;
  bool download;
};
struct WebDocument {
  MenuEntry ControlsModel::*entry;
  const char* page;               // a page at the bundle's root, or nullptr for the file
  const char* file;               // in the data folder: opened, or needed by the page
  std::array<WebLink, 3> offer{}; // the reports' links instead
};
inline constexpr std::array<WebDocument, 8> kWebDocuments{{
    {&ControlsModel::ArxiuText, "quadern.html", "Dades.txt"},
    {&ControlsModel::FinPre, nullptr, "T_Trevalo_presentacio.pdf"},
    {&ControlsModel::FinTeo, nullptr, "T_Trevalo.pdf"},
    {&ControlsModel::FinProp, nullptr, "P_Trevalo.pdf"},
    {&ControlsModel::FinPropOdt, nullptr, "P_Trevalo.odt"},
    {&ControlsModel::FinGuia, nullptr, "G_Trevalo.pdf"},
    {&ControlsModel::ArxiuInformExem,
     nullptr,
     nullptr,
     {{{texts::kWebReadPdf, "InformExemTrevalo.pdf", false},
       {texts::kWebEditOdt, "InformExemTrevalo.odt", true},
       {texts::kWebEditDocx, "InformExemTrevalo.docx", true}}}},
    {&ControlsModel::ArxiuInformFitxa,
     nullptr,
     nullptr,
     {{{texts::kWebFormOdt, "InformFitxa.odt", true},
       {texts::kWebFormDocx, "InformFitxa.docx", true},
       {nullptr, nullptr, false}}}},
}};

} // namespace trevalo
