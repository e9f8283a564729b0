// The documents the menus open, and the help window's placement and text.
#include "common/platform.h"
#include "simulation/engine/documents.h"
#include "simulation/engine/help_window.h"
#include "simulation/engine/texts.h"
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace trevalo {
namespace {

using testing::TestSimulation;

TEST(Documents, EachShellEntryOpensItsFileInTheDataFolder) {
  testing::LoadedSimulation loaded(64);
  const TestSimulation& s = loaded.sim;
  std::vector<std::pair<std::string, std::string>> got;
  // Each entry is a pointer to member, so the caption comes from the loaded simulation's own menu
  // control, not from a copy in the table.
  for (const ShellDocument& d : kShellDocuments)
    got.emplace_back((s.controls().*d.entry).Caption, DataFilePath(d.file));
  // The platform's separator between the folder and the file.
  const std::string folder = std::string("Arxius_quirell") + quirell::kPathSeparator;
  // Vectors compare position by position, so the rows must stand in the order of kShellDocuments;
  // one added, dropped or moved there fails the test.
  const std::vector<std::pair<std::string, std::string>> want{
      {"Document de text", folder + "Dades.txt"},
      {"Presentació", folder + "T_Trevalo.pps"},
      {"Introducció teòrica", folder + "T_Trevalo.pdf"},
      {"Propostes de treball", folder + "P_Trevalo.pdf"},
      {"Propostes de treball (editables)", folder + "P_Trevalo.odt"},
      {"Guia didàctica", folder + "G_Trevalo.pdf"},
  };
  EXPECT_EQ(got, want);
}

TEST(Documents, AppFolderEndsInExactlyOneSeparator) {
  const std::string sep(1, quirell::kPathSeparator);
  // A folder without the separator gains one, a folder with it keeps it, and a lone separator,
  // both start and end of its path, must not be doubled.
  const std::pair<std::string, std::string> cases[] = {
      {sep + "aula" + sep + "Quirell", sep + "aula" + sep + "Quirell" + sep},
      {sep + "aula" + sep + "Quirell" + sep, sep + "aula" + sep + "Quirell" + sep},
      {sep, sep},
  };
  for (const auto& [dir, want] : cases) {
    // Declared before the simulation, which is given its address, so that it is destroyed after
    // it.
    quirell::ManualClock clock{testing::kStartTime};
    const TestSimulation s(Platform{nullptr, &clock, dir}, 1);
    EXPECT_EQ(s.AppFolder(), want) << dir;
  }
}

struct Placement {
  float scale;
  float left, top, width, height, boxWidth, boxHeight, font;
};

TEST(HelpWindow, PlacementFollowsTheScreenScale) {
  // The scales are 9/8 and 25/32 besides 1, so every product is exact in a float and can be
  // compared with EXPECT_EQ: 10250 * 1.125 = 11531.25. The box stays 100 narrower and 550 shorter
  // than the window, times the scale.
  const Placement cases[] = {
      {1, 10250, 460, 5100, 10580, 5000, 10030, 10},
      {1.125f, 11531.25f, 517.5f, 5737.5f, 11902.5f, 5625, 11283.75f, 11.25f},
      {0.78125f, 8007.8125f, 359.375f, 3984.375f, 8265.625f, 3906.25f, 7835.9375f, 7.8125f},
  };
  for (const Placement& c : cases) {
    HelpWindow w;
    w.Load(c.scale);
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(w.Caption, "Ajuda");
    EXPECT_EQ(w.Left, c.left);
    EXPECT_EQ(w.Top, c.top);
    EXPECT_EQ(w.Width, c.width);
    EXPECT_EQ(w.Height, c.height);
    EXPECT_EQ(w.txtAjuda.Left, 0);
    EXPECT_EQ(w.txtAjuda.Top, 0);
    EXPECT_EQ(w.txtAjuda.Width, c.boxWidth);
    EXPECT_EQ(w.txtAjuda.Height, c.boxHeight);
    EXPECT_EQ(w.txtAjuda.FontSize, c.font);
    EXPECT_EQ(w.txtAjuda.BackColour, (quirell::Rgb{250, 235, 255}));
    EXPECT_TRUE(w.txtAjuda.MultiLine);
    EXPECT_TRUE(w.txtAjuda.VerticalScrollBar);
  }
}

TEST(HelpWindow, TextIsExact) {
  HelpWindow w;
  w.Load(1);
  const std::string& text = w.txtAjuda.Text;
  std::size_t characters = 0; // UTF-8: every byte but the continuation bytes
  for (const unsigned char c : text)
    characters += (c & 0xC0) != 0x80;
  EXPECT_EQ(characters, 2281u);
  // Lengths here are in bytes: 15 for the heading and 2 for each of the two breaks make 19.
  EXPECT_EQ(text.substr(0, 19), "\r\nArxiu (Alt -A):\r\n");
  EXPECT_EQ(text.substr(text.size() - 31), "    model o com utilitzar-lo.\r\n");

  // Every break is CR LF; split on it to look at single lines.
  std::vector<std::string> lines;
  // The piece after the last break is kept even when empty, so 78 breaks give 79 lines.
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find("\r\n", from);
    if (at == std::string::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  // Fatal, because the fixed indices below reach 78.
  ASSERT_EQ(lines.size(), 79u);
  // The split takes only whole pairs, so a lone CR or LF would be left inside a line and show up
  // here.
  for (const std::string& line : lines)
    ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[10], "    les experiències de les \"Propostes de");
  // Trailing spaces belong to the text and are compared too.
  EXPECT_EQ(lines[11], "    treball\" i una fitxa en blanc que es pot ");
  EXPECT_EQ(lines[13], "\t");
  EXPECT_EQ(lines[28], "    Posa i treu el sòlid del pou. Si es troba a  ");
  EXPECT_EQ(lines[39], "Eines (Alt -E):");
  EXPECT_EQ(lines[52], "    d'Afinar més (+) o menys (-) permeten ");
  EXPECT_EQ(lines[76], "    orientacions sobre com s'ha construït el");
  EXPECT_EQ(lines[78], "");
}

} // namespace
} // namespace trevalo
