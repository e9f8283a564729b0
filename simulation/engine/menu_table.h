#pragma once
// Trevalo's menu bar, once, for both editions: the desktop window, the web binding and the
// tests all build their menus from this table, so the two cannot drift apart. Captions,
// enabled and checked states live in the controls model (the handlers change them); the
// table says what each entry is and what choosing it does.
#include "simulation/engine/controls_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace trevalo {

class Simulation;

// What choosing an entry does. Only Handler entries touch the model; the others are the
// view's to carry out.
enum class MenuAction { Submenu, Handler, Document, ExampleReport, BlankForm, Exit, Help };

// How the web edition carries an entry out, decided entry by entry.
enum class OnWeb {
  Same,     // as on the desktop
  NewTab,   // the document opens in a new tab of the browser
  Download, // no application to hand it to: the document is offered as a download
  Offer,    // no word processor to drive: the report's documents are offered to read or download
};

struct MenuItem {
  const char* id;
  MenuEntry ControlsModel::*entry; // caption, enabled and checked
  MenuAction action;
  void (Simulation::*handler)() = nullptr;
  char ctrlKey = 0; // 'A' for Ctrl+A; works while the menus are closed
  bool checkable = false;
  OnWeb web = OnWeb::Same;
  const char* spokenName = nullptr; // what a screen reader says instead of the caption
  std::vector<MenuItem> children = {};
};

// The menu bar, left to right.
const std::vector<MenuItem>& MenuBar();

// The entry and the menus above it, the top one first; empty for an unknown id.
std::vector<const MenuItem*> MenuPath(std::string_view id);
const MenuItem* FindMenuItem(std::string_view id);

// An entry acts only when it and every menu above it are enabled.
bool EnabledWithParents(const ControlsModel& controls, std::string_view id);

// The letter after the caption's "&", in lower case; 0 when it has none.
char AccessLetter(std::string_view caption);

// "Ctrl+A", or "" for an entry without a shortcut.
std::string ShortcutText(const MenuItem& item);

// The data folder's file that a Document entry opens; "" for any other entry.
const char* DocumentOf(const MenuItem& item);

// Chooses the entry: a Handler entry's handler runs. Returns the entry, for the view to
// carry out what else it does, or nullptr when the id is unknown or the entry disabled.
const MenuItem* Activate(Simulation& sim, std::string_view id);

} // namespace trevalo
