#pragma once
// The word processor as the report actions drive it: an application object that opens a
// document by full path and shows it, and the selection of its current document. Every call
// may block for a long time (a cold start of the word processor) and reports failure by
// throwing std::runtime_error. Objects may be used from any one thread at a time.
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace trevalo {

class WordSelection {
public:
  virtual ~WordSelection() = default;
  // Moves the insertion point to the start of the document's first line.
  virtual void GoToFirstLine() = 0;
  // Inserts the system clipboard's content at the insertion point.
  virtual void Paste() = 0;
};

class WordApp {
public:
  virtual ~WordApp() = default;
  // Opens the document; it becomes the current one.
  virtual void OpenDocument(const std::string& fullPath) = 0;
  virtual void SetVisible(bool visible) = 0;
  // The selection of the current document.
  virtual std::shared_ptr<WordSelection> Selection() = 0;
};

// Creates (starts or reaches) the word processor; throws when none is available. givenUp
// turns true when the caller stops waiting: a start still under way then ends soon, so it
// holds nothing that a later call would need.
using WordAppFactory = std::function<std::shared_ptr<WordApp>(const std::atomic<bool>& givenUp)>;

// The LibreOffice Writer implementation, loaded at run time from the plugin next to the
// program; throws, with the reason, when the plugin or LibreOffice is missing.
std::shared_ptr<WordApp> CreateLibreOfficeWordApp(const std::atomic<bool>& givenUp);
// Closes the connection that every object of CreateLibreOfficeWordApp shares, once none of
// them is left; nothing when the plugin was never loaded.
void ReleaseLibreOfficeWordApp();

} // namespace trevalo
