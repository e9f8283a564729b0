// The menu table both editions are built from: every document and handler reachable, the
// access letters, and a choice refused under a disabled menu.
#include "simulation/engine/documents.h"
#include "simulation/engine/menu_table.h"
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace trevalo {
namespace {

void Walk(const std::vector<MenuItem>& items, const std::function<void(const MenuItem&)>& f) {
  for (const MenuItem& item : items) {
    f(item);
    Walk(item.children, f);
  }
}

TEST(MenuTable, EveryEntryIsWhollyDescribed) {
  std::set<std::string> ids;
  std::vector<MenuEntry ControlsModel::*> entries;
  Walk(MenuBar(), [&](const MenuItem& item) {
    SCOPED_TRACE(item.id);
    EXPECT_TRUE(ids.insert(item.id).second) << "id twice";
    EXPECT_EQ(std::count(entries.begin(), entries.end(), item.entry), 0) << "entry twice";
    entries.push_back(item.entry);
    EXPECT_EQ(item.action == MenuAction::Submenu, !item.children.empty());
    EXPECT_EQ(item.action == MenuAction::Handler, item.handler != nullptr);
    EXPECT_EQ(item.action == MenuAction::Document, *DocumentOf(item) != '\0');
    // Only the documents and the reports need the web to do something else.
    const bool elsewhere = item.action == MenuAction::Document ||
                           item.action == MenuAction::ExampleReport ||
                           item.action == MenuAction::BlankForm;
    EXPECT_EQ(elsewhere, item.web != OnWeb::Same);
  });
  // Each document the desktop can open has its entry (one was once missing on the web).
  for (const ShellDocument& d : kShellDocuments)
    EXPECT_EQ(std::count(entries.begin(), entries.end(), d.entry), 1) << d.file;
}

TEST(MenuTable, AccessLettersAndShortcuts) {
  const struct {
    const char* caption;
    char letter;
  } cases[] = {{"&Arxiu", 'a'}, {"A&ccions", 'c'},  {"A&juda", 'j'}, {"Sortir", 0},
               {"Fi &&", 0},    {"&&Pa &Nou", 'n'}, {"Cua&", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(AccessLetter(c.caption), c.letter) << c.caption;
  EXPECT_EQ(ShortcutText(*FindMenuItem("EinesDiamAfAu")), "Ctrl+A");
  EXPECT_EQ(ShortcutText(*FindMenuItem("EinesDiamAfDi")), "Ctrl+D");
  EXPECT_EQ(ShortcutText(*FindMenuItem("EinesDiam2")), "");
}

TEST(MenuTable, ActivateRunsTheHandlerOnlyWhenTheEntryAndItsMenusAreEnabled) {
  testing::LoadedSimulation loaded(64);
  testing::TestSimulation& s = loaded.sim;
  EXPECT_EQ(Activate(s, "nothing"), nullptr);
  const MenuItem* item = Activate(s, "AccionsMarcar");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(s.MarkingMode);
  // A document is the view's to open: the model is left alone.
  ASSERT_NE(Activate(s, "FinGuia"), nullptr);
  EXPECT_STREQ(DocumentOf(*FindMenuItem("FinGuia")), "G_Trevalo.pdf");

  s.mnuAccions.Enabled = false; // the menu above it
  EXPECT_EQ(Activate(s, "AccionsMarcar"), nullptr);
  EXPECT_TRUE(s.MarkingMode);
  s.mnuAccions.Enabled = true;
  s.AccionsMarcar.Enabled = false;
  EXPECT_FALSE(EnabledWithParents(s.controls(), "AccionsMarcar"));
  EXPECT_EQ(Activate(s, "AccionsMarcar"), nullptr);
  EXPECT_TRUE(s.MarkingMode);
}

} // namespace
} // namespace trevalo
