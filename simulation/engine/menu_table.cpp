/*
 * Keeps the whole menu tree in one constant table and answers questions about it by id. Each
 * lookup by id rests on MenuPath, a depth-first search that returns the entry together with the
 * menus above it, so one result serves both to find an entry and to check its parents. The table
 * holds no changing state: it stores member pointers, through which the enabled flags are read
 * from a ControlsModel and the handlers are called on a Simulation. Activate ties these together:
 * find, check, run the handler, then hand the entry back to the caller.
 */
#include "simulation/engine/menu_table.h"

#include "simulation/engine/documents.h"
#include "simulation/engine/simulation.h"

#include <cctype>

namespace trevalo {
namespace {

// Uses path as a stack: each entry is pushed before its children are searched and popped when
// neither it nor they match. On success path holds the chain down to the match; on failure it is
// left as it was on entry. For "AccionsPou", mnuArxiu and its descendants are pushed and popped
// again, then mnuAccions stays, AccionsCongelar goes, and the result is mnuAccions, AccionsPou.
bool PathTo(const std::vector<MenuItem>& items, std::string_view id,
            std::vector<const MenuItem*>& path) {
  for (const MenuItem& item : items) {
    path.push_back(&item);
    // An entry is compared before its children and the first match ends the search, so an id must
    // be unique in the whole tree, not just within its menu. Returning here skips the pop, which
    // is what keeps the chain.
    if (id == item.id || PathTo(item.children, id, path)) return true;
    path.pop_back();
  }
  return false;
}

} // namespace

// The table is built on the first call and then lives, unchanged, until the program exits. The
// MenuItem pointers that the functions below return point into it, so callers may keep them but
// must not delete them.
const std::vector<MenuItem>& MenuBar() {
  using C = ControlsModel;
  using S = Simulation;
  using A = MenuAction;
  // Initialisers must follow the order in which MenuItem declares its fields; a field left out
  // takes its default, such as no shortcut or OnWeb::Same. An entry with action Handler must also
  // name its handler, because Activate calls through that pointer without testing it.
  static const std::vector<MenuItem>
      bar =
          {
              {.id = "mnuArxiu",
               .entry = &C::mnuArxiu,
               .action = A::Submenu,
               .children =
                   {
                       {.id = "ArxiuText",
                        .entry = &C::ArxiuText,
                        .action = A::Document,
                        .web = OnWeb::NewTab}, // the notebook's own page
                       {.id = "ArxiuInformE",
                        .entry = &C::ArxiuInformE,
                        .action = A::Submenu,
                        .children =
                            {
                                {.id = "ArxiuInformExem",
                                 .entry = &C::ArxiuInformExem,
                                 .action = A::ExampleReport,
                                 .web = OnWeb::Offer},
                                {.id = "ArxiuInformFitxa",
                                 .entry = &C::ArxiuInformFitxa,
                                 .action = A::BlankForm,
                                 .web = OnWeb::Offer},
                            }},
                       {.id = "ArxiuSortir", .entry = &C::ArxiuSortir, .action = A::Exit},
                   }},
              {.id = "mnuAccions",
               .entry = &C::mnuAccions,
               .action = A::Submenu,
               .children =
                   {
                       {.id = "AccionsCongelar",
                        .entry = &C::AccionsCongelar,
                        .action = A::Handler,
                        .handler = &S::AccionsCongelar_Click},
                       {.id = "AccionsPou",
                        .entry = &C::AccionsPou,
                        .action = A::Handler,
                        .handler = &S::AccionsPou_Click},
                       {.id = "AccionsMarcar",
                        .entry = &C::AccionsMarcar,
                        .action = A::Handler,
                        .handler = &S::AccionsMarcar_Click,
                        .checkable = true},
                   }},
              {.id = "mnuEines",
               .entry = &C::mnuEines,
               .action = A::Submenu,
               .children =
                   {
                       {.id = "EinesNombreP",
                        .entry = &C::EinesNombreP,
                        .action = A::Submenu,
                        .children =
                            {
                                {.id = "EinesNombrePPre",
                                 .entry = &C::EinesNombrePPre,
                                 .action = A::Handler,
                                 .handler = &S::EinesNombrePPre_Click,
                                 .checkable = true},
                                {.id = "EinesNombrePAug",
                                 .entry = &C::EinesNombrePAug,
                                 .action = A::Handler,
                                 .handler = &S::EinesNombrePAug_Click,
                                 .checkable = true},
                                {.id = "EinesNombrePDis",
                                 .entry = &C::EinesNombrePDis,
                                 .action = A::Handler,
                                 .handler = &S::EinesNombrePDis_Click,
                                 .checkable = true},
                            }},
                       {.id = "EinesDiam",
                        .entry = &C::EinesDiam,
                        .action = A::Submenu,
                        .children =
                            {
                                {.id = "EinesDiamPre",
                                 .entry = &C::EinesDiamPre,
                                 .action = A::Handler,
                                 .handler = &S::EinesDiamPre_Click,
                                 .checkable = true},
                                {.id = "EinesDiam05",
                                 .entry = &C::EinesDiam05,
                                 .action = A::Handler,
                                 .handler = &S::EinesDiam05_Click,
                                 .checkable = true},
                                {.id = "EinesDiam15",
                                 .entry = &C::EinesDiam15,
                                 .action = A::Handler,
                                 .handler = &S::EinesDiam15_Click,
                                 .checkable = true},
                                {.id = "EinesDiam2",
                                 .entry = &C::EinesDiam2,
                                 .action = A::Handler,
                                 .handler = &S::EinesDiam2_Click,
                                 .checkable = true},
                                {.id = "EinesDiamAf",
                                 .entry = &C::EinesDiamAf,
                                 .action = A::Submenu,
                                 .children =
                                     {
                                         // On the web too, before the browser's select-all and
                                         // bookmark.
                                         {.id = "EinesDiamAfAu",
                                          .entry = &C::EinesDiamAfAu,
                                          .action = A::Handler,
                                          .handler = &S::EinesDiamAfAu_Click,
                                          .ctrlKey = 'A',
                                          .spokenName = texts::kAfinarMesSpoken},
                                         {.id = "EinesDiamAfDi",
                                          .entry = &C::EinesDiamAfDi,
                                          .action = A::Handler,
                                          .handler = &S::EinesDiamAfDi_Click,
                                          .ctrlKey = 'D',
                                          .spokenName = texts::kAfinarMenysSpoken},
                                     }},
                            }},
                   }},
              {.id = "mnuFinestra",
               .entry = &C::mnuFinestra,
               .action = A::Submenu,
               .children =
                   {
                       {.id = "FinPre",
                        .entry = &C::FinPre,
                        .action = A::Document,
                        .web = OnWeb::NewTab},
                       {.id = "FinTeo",
                        .entry = &C::FinTeo,
                        .action = A::Document,
                        .web = OnWeb::NewTab},
                       {.id = "FinProp",
                        .entry = &C::FinProp,
                        .action = A::Document,
                        .web = OnWeb::NewTab},
                       // A browser shows no editable document: the pupil downloads it and writes in
                       // it with an application of their own.
                       {.id = "FinPropOdt",
                        .entry = &C::FinPropOdt,
                        .action = A::Document,
                        .web = OnWeb::Download},
                       {.id = "FinGuia",
                        .entry = &C::FinGuia,
                        .action = A::Document,
                        .web = OnWeb::NewTab},
                   }},
              // An entry of the menu bar itself, with no menu under it.
              {.id = "mnuAjuda", .entry = &C::mnuAjuda, .action = A::Help},
          };
  return bar;
}

std::vector<const MenuItem*> MenuPath(std::string_view id) {
  std::vector<const MenuItem*> path;
  if (!PathTo(MenuBar(), id, path)) path.clear();
  return path;
}

const MenuItem* FindMenuItem(std::string_view id) {
  const auto path = MenuPath(id);
  // The path runs from the top down, so its last element is the entry itself. The vector is local,
  // but the pointer taken from it refers to the static table and outlives it.
  return path.empty() ? nullptr : path.back();
}

// The entry's own flag is not enough, since a shortcut works while the menus are closed and a
// disabled parent would not stop it. For "EinesDiamAfAu" four flags must be set: those of
// mnuEines, EinesDiam, EinesDiamAf and the entry.
bool EnabledWithParents(const ControlsModel& controls, std::string_view id) {
  const auto path = MenuPath(id);
  // Without this test the loop would have nothing to visit and an unknown id would count as
  // enabled.
  if (path.empty()) return false;
  for (const MenuItem* item : path)
    if (!(controls.*(item->entry)).Enabled) return false;
  return true;
}

char AccessLetter(std::string_view caption) {
  // Comparing i + 1 with the size keeps caption[i + 1] in range, passes over a lone "&" at the
  // end, and copes with an empty caption, where size() - 1 would wrap round.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      // The extra step passes the second "&", so it can't be taken for the start of a new pair: "A
      // && &B" gives 'b'.
      ++i; // "&&" is an ampersand shown
      continue;
    }
    // std::tolower is defined only for unsigned char values and EOF, hence the cast before a
    // possibly negative char reaches it.
    return char(std::tolower(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

std::string ShortcutText(const MenuItem& item) {
  // The std::string makes + append the character; adding a char to the bare literal would move a
  // pointer instead.
  return item.ctrlKey ? std::string("Ctrl+") + item.ctrlKey : std::string();
}

const char* DocumentOf(const MenuItem& item) {
  if (item.action != MenuAction::Document) return "";
  // The two tables are joined by the ControlsModel member they point to, not by id, so a
  // document's row must name the same member as its menu entry.
  for (const ShellDocument& d : kShellDocuments)
    if (d.entry == item.entry) return d.file;
  return "";
}

const MenuItem* Activate(Simulation& sim, std::string_view id) {
  const MenuItem* item = FindMenuItem(id);
  // The null test comes first, and a disabled entry is turned away before its handler can touch
  // the model.
  if (!item || !EnabledWithParents(sim.controls(), id)) return nullptr;
  // Other actions leave sim unchanged: an enabled "mnuAjuda" is simply returned, and the caller
  // acts on its Help action. The outer parentheses are required because a call binds more tightly
  // than .* does.
  if (item->action == MenuAction::Handler) (sim.*(item->handler))();
  return item;
}

} // namespace trevalo
