#pragma once
// The classroom documents that the menus hand to the desktop, as paths relative to the
// current directory, and the entry that opens each.
#include "common/language.h"
#include "common/platform.h"
#include "simulation/engine/controls_model.h"

#include <array>
#include <string>
#include <string_view>

namespace trevalo {

inline constexpr const char* kDataFolder = "Arxius_quirell";

// The data folder, the platform's separator, the file: the running language's copy when
// the folder has one.
inline std::string DataFilePath(std::string_view file) {
  std::string path = kDataFolder;
  path += quirell::kPathSeparator;
  path += file;
  return quirell::Localised(path);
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

} // namespace trevalo
