// Reaches LibreOffice through a plugin loaded at run time, so that Trevalo starts and runs on
// a computer without it.
#include "simulation/window/word_processor.h"

#include <QCoreApplication>
#include <QLibrary>

#include <mutex>

namespace trevalo {

namespace {
// The plugin's entry point: a new application object, or null with a reason in error.
using CreateFunction = WordApp* (*)(const std::atomic<bool>* givenUp, char* error,
                                    std::size_t errorSize);

using ReleaseFunction = void (*)();

std::mutex mutex;
ReleaseFunction release = nullptr;

CreateFunction LoadPlugin(std::string& reason) {
  static CreateFunction create = nullptr;
  static std::string loadError;
  std::lock_guard lock(mutex);
  if (create || !loadError.empty()) {
    reason = loadError;
    return create;
  }
  // Never unloaded (QLibrary's destructor leaves it loaded): an abandoned call may still run
  // in it.
  static QLibrary library(QCoreApplication::applicationDirPath() + "/trevalo_writer");
  create = reinterpret_cast<CreateFunction>(library.resolve("trevalo_create_word_app"));
  release = reinterpret_cast<ReleaseFunction>(library.resolve("trevalo_release_word_app"));
  if (!create) loadError = library.errorString().toStdString();
  reason = loadError;
  return create;
}
} // namespace

std::shared_ptr<WordApp> CreateLibreOfficeWordApp(const std::atomic<bool>& givenUp) {
  std::string reason;
  const CreateFunction create = LoadPlugin(reason);
  if (!create) throw std::runtime_error("no hi ha el connector del LibreOffice: " + reason);
  char error[512] = {};
  WordApp* app = create(&givenUp, error, sizeof error);
  if (!app) throw std::runtime_error(error);
  return std::shared_ptr<WordApp>(app);
}

void ReleaseLibreOfficeWordApp() {
  ReleaseFunction function;
  {
    std::lock_guard lock(mutex);
    function = release;
  }
  if (function) function();
}

} // namespace trevalo
