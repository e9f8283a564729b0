// The word processor of the report actions as LibreOffice Writer, driven through UNO. Built
// as a plugin that Trevalo loads at run time, so that Trevalo itself links nothing of
// LibreOffice.
//
// One local UNO context and one connection to the office serve every call of the process:
// a local context disposed while the office still runs leaves every later connection to it
// dead. The connection is made again only when the office has gone. Trevalo releases it all
// before it ends (trevalo_release_word_app), so nothing of UNO is left for the exit
// handlers to release after LibreOffice's libraries have shut down.
#include "simulation/window/word_processor.h"

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>
#include <osl/process.h>
#include <rtl/bootstrap.hxx>
#include <rtl/ustring.hxx>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>

extern char** environ;

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace {

std::string ToUtf8(const OUString& text) {
  return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr();
}

OUString FromUtf8(const std::string& text) {
  return OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

OUString FileUrl(const std::string& path) {
  OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(FromUtf8(path), url) != osl::FileBase::E_None)
    throw std::runtime_error("no és un camí: " + path);
  return url;
}

// Runs a UNO call, turning its exceptions into the interface's.
template <typename F> auto Guarded(const char* what, F&& call) -> decltype(call()) {
  try {
    return call();
  } catch (const css::uno::Exception& e) {
    throw std::runtime_error(std::string(what) + ": " + ToUtf8(e.Message));
  } catch (const cppu::BootstrapException& e) {
    throw std::runtime_error(std::string(what) + ": " + ToUtf8(e.getMessage()));
  }
}

// The office's program folder: where the UNO runtime this plugin runs on was loaded from
// (the plugin's run path). Not the first "libreoffice" on the PATH: that may be a wrapper
// with none of the office's files beside it.
std::string ProgramFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&osl_getProcessWorkingDir), &info) == 0 || !info.dli_fname)
    throw std::runtime_error("no es troba la biblioteca UNO carregada");
  char resolved[PATH_MAX];
  if (!::realpath(info.dli_fname, resolved))
    throw std::runtime_error(std::string("no es resol el camí ") + info.dli_fname);
  std::string folder = resolved;
  folder.erase(folder.rfind('/'));
  return folder;
}

// One name for the office's listening pipe per Trevalo process: an office that a previous
// call started is reached again without starting anything.
const std::string& PipeName() {
  static const std::string name = [] {
    std::random_device random;
    return "trevalo" + std::to_string(::getpid()) + "_" + std::to_string(random());
  }();
  return name;
}

// An office this process started, waited for by a thread of its own as soon as it ends, so
// that none stays a zombie.
struct Child {
  pid_t pid = -1;
  std::atomic<bool> ended{false};
  int status = 0; // set before ended
};

std::shared_ptr<Child> Reaped(pid_t pid) {
  auto child = std::make_shared<Child>();
  child->pid = pid;
  std::thread([child] {
    int status = 0;
    while (::waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
    }
    child->status = status;
    child->ended = true;
  }).detach();
  return child;
}

std::shared_ptr<Child> StartOffice(const std::string& soffice) {
  const std::string accept = "--accept=pipe,name=" + PipeName() + ";urp;";
  const char* argv[] = {soffice.c_str(), "--nologo",     "--nodefault", "--norestore",
                        "--nolockcheck", accept.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The office's chatter stays out of Trevalo's standard input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // A group of its own, so that a start given up on can be ended with all it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, soffice.c_str(), &actions, &attributes,
                                  const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    throw std::runtime_error("no s'ha pogut iniciar " + soffice + ": " + std::strerror(error));
  return Reaped(pid);
}

// The user's profile folder, as the office finds it by default.
std::string ProfileFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    base = std::string(home) + "/.config";
  }
  return base + "/libreoffice/4/user";
}

// An office whose profile it cannot write starts and then waits forever, showing nothing;
// told here, before anything is started, rather than after the whole wait.
void CheckProfileWritable() {
  std::string folder = ProfileFolder();
  if (folder.empty()) return;
  for (const char* file : {"/registrymodifications.xcu", ""}) {
    const std::string path = folder + file;
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
      throw std::runtime_error("el perfil del LibreOffice no es pot escriure: " + path);
  }
  // Not made yet: the office makes it in the nearest folder there is.
  while (::access(folder.c_str(), F_OK) != 0) {
    const auto slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    folder.erase(slash);
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      ::access(folder.c_str(), W_OK | X_OK) != 0)
    throw std::runtime_error("el perfil del LibreOffice no es pot crear a " + folder);
}

// The connection to the office: its own context, reached through the process's local one.
class Office {
public:
  explicit Office(Reference<css::uno::XComponentContext> remote) : remote_(std::move(remote)) {}
  const Reference<css::uno::XComponentContext>& context() const { return remote_; }

  // False once the office has ended or closed its end of the pipe.
  bool Answers() const {
    try {
      return remote_->getServiceManager().is();
    } catch (const css::uno::RuntimeException&) {
      return false;
    }
  }

private:
  Reference<css::uno::XComponentContext> remote_;
};

// Everything this process holds of UNO between calls, and the lock that one call at a time
// (an abandoned one included) takes to reach it. Never destroyed: left to the exit handlers,
// they would release UNO objects after LibreOffice's libraries have shut down.
std::mutex connectionMutex;
Reference<css::uno::XComponentContext>& localContext = *new Reference<css::uno::XComponentContext>;
std::shared_ptr<Office>& currentOffice = *new std::shared_ptr<Office>;

// The running office, reached or started. Called with connectionMutex held.
std::shared_ptr<Office> Connect(const std::atomic<bool>& givenUp) {
  if (currentOffice && currentOffice->Answers()) return currentOffice;
  currentOffice.reset();

  const std::string folder = ProgramFolder();
  const std::string soffice = folder + "/soffice";
  if (::access(soffice.c_str(), X_OK) != 0)
    throw std::runtime_error("no hi ha LibreOffice: falta " + soffice);
  if (!localContext.is()) {
    // The local context's types and services, from the office this plugin runs on.
    rtl::Bootstrap::set("URE_BOOTSTRAP", rtl::Bootstrap::encode(FileUrl(folder) +
                                                                "/" SAL_CONFIGFILE("fundamental")));
    localContext = cppu::defaultBootstrap_InitialComponentContext();
  }
  const Reference<css::bridge::XUnoUrlResolver> resolver =
      css::bridge::UnoUrlResolver::create(localContext);
  const OUString url = FromUtf8("uno:pipe,name=" + PipeName() + ";urp;StarOffice.ComponentContext");
  std::shared_ptr<Child> started;
  for (;;) {
    try {
      Reference<css::uno::XComponentContext> remote(resolver->resolve(url), UNO_QUERY_THROW);
      currentOffice = std::make_shared<Office>(remote);
      return currentOffice;
    } catch (const css::connection::NoConnectException&) {
    }
    if (givenUp) {
      // An office that never answered is stuck (a question in a dialog, a profile it cannot
      // use), and a stuck one may not heed a polite request: killed, so that the next call
      // starts a fresh one rather than handing its start to this one.
      if (started && !started->ended) ::kill(-started->pid, SIGKILL);
      throw std::runtime_error("abandonat");
    }
    // Started once a call. With an office of the same profile already up, this start
    // hands its arguments (our pipe) to it and ends with 0; any other end is a failure.
    if (!started) {
      CheckProfileWritable();
      started = StartOffice(soffice);
    } else if (started->ended) {
      const int status = started->status;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(
            "el LibreOffice s'ha aturat en iniciar-se (estat " +
            std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + ")");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

class WriterSelection final : public trevalo::WordSelection {
public:
  WriterSelection(std::shared_ptr<Office> office, Reference<css::frame::XController> controller)
      : office_(std::move(office)), controller_(std::move(controller)) {}

  void GoToFirstLine() override {
    Guarded("anar a la primera línia", [&] {
      Reference<css::text::XTextViewCursorSupplier> supplier(controller_, UNO_QUERY_THROW);
      supplier->getViewCursor()->gotoStart(false);
    });
  }

  void Paste() override {
    Guarded("enganxar", [&] {
      Reference<css::frame::XDispatchProvider> frame(controller_->getFrame(), UNO_QUERY_THROW);
      css::frame::DispatchHelper::create(office_->context())
          ->executeDispatch(frame, ".uno:Paste", "", 0,
                            css::uno::Sequence<css::beans::PropertyValue>());
    });
  }

private:
  std::shared_ptr<Office> office_;
  Reference<css::frame::XController> controller_;
};

class WriterApp final : public trevalo::WordApp {
public:
  explicit WriterApp(std::shared_ptr<Office> office)
      : office_(std::move(office)), desktop_(Guarded("el LibreOffice", [&] {
          return css::frame::Desktop::create(office_->context());
        })) {}

  void OpenDocument(const std::string& fullPath) override {
    // Checked here: Writer would ask about a missing or unreadable file in a dialog of its
    // own, and the window would wait for the answer.
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      throw std::runtime_error("falta el document " + fullPath);
    if (::access(fullPath.c_str(), R_OK) != 0)
      throw std::runtime_error("no es pot llegir el document " + fullPath);
    Guarded("obrir", [&] {
      // A new untitled document made from the file: saving asks for a name, so the form
      // and the example are never overwritten. "_blank": each time a frame of its own.
      // An empty file would be loaded as itself whatever is asked, so its new document is
      // simply an empty one.
      // "OnMainThread": loaded on the office's GUI thread, not on the thread serving this
      // call. With the GTK front end, a new window's menu asks the clipboard whether it can
      // paste; asked from a call's thread, that wait for the clipboard's answer competes with
      // the GUI thread for GTK's main loop, and now and then neither moves again: the
      // document stands open and the call never returns.
      css::uno::Sequence<css::beans::PropertyValue> args(2);
      args.getArray()[0].Name = "AsTemplate";
      args.getArray()[0].Value <<= true;
      args.getArray()[1].Name = "OnMainThread";
      args.getArray()[1].Value <<= true;
      const OUString url =
          info.st_size == 0 ? OUString("private:factory/swriter") : FileUrl(fullPath);
      Reference<css::lang::XComponent> component =
          desktop_->loadComponentFromURL(url, "_blank", 0, args);
      Reference<css::frame::XModel> model(component, css::uno::UNO_QUERY);
      if (!model.is() || !model->getCurrentController().is())
        throw std::runtime_error("no s'ha carregat: " + fullPath);
      // Loaded under its own name after all: saving would overwrite the original.
      if (!model->getURL().isEmpty()) {
        Reference<css::util::XCloseable> closeable(model, css::uno::UNO_QUERY);
        if (closeable.is()) closeable->close(true);
        throw std::runtime_error("el document s'ha obert amb el seu propi nom: " + fullPath);
      }
      for (const css::beans::PropertyValue& arg : model->getArgs()) {
        bool readOnly = false;
        if (arg.Name == "ReadOnly" && (arg.Value >>= readOnly) && readOnly)
          throw std::runtime_error("el document s'ha obert només de lectura: " + fullPath);
      }
      controller_ = model->getCurrentController();
    });
  }

  void SetVisible(bool visible) override {
    Guarded("mostrar",
            [&] { CurrentController()->getFrame()->getContainerWindow()->setVisible(visible); });
  }

  std::shared_ptr<trevalo::WordSelection> Selection() override {
    return std::make_shared<WriterSelection>(office_, CurrentController());
  }

private:
  const Reference<css::frame::XController>& CurrentController() const {
    if (!controller_.is()) throw std::runtime_error("cap document obert");
    return controller_;
  }

  std::shared_ptr<Office> office_;
  Reference<css::frame::XDesktop2> desktop_;
  Reference<css::frame::XController> controller_;
};

// A write on the pipe of an office that has just ended must fail as a call, not end the
// process.
void IgnoreBrokenPipes() {
  static std::once_flag once;
  std::call_once(once, [] { ::signal(SIGPIPE, SIG_IGN); });
}

void CopyError(const std::string& text, char* error, std::size_t size) {
  if (!error || size == 0) return;
  std::strncpy(error, text.c_str(), size - 1);
  error[size - 1] = '\0';
}

} // namespace

extern "C" __attribute__((visibility("default"))) trevalo::WordApp*
trevalo_create_word_app(const std::atomic<bool>* givenUp, char* error, std::size_t errorSize) {
  try {
    return Guarded("iniciar el LibreOffice", [&] {
      IgnoreBrokenPipes();
      static const std::atomic<bool> never{false};
      std::lock_guard lock(connectionMutex);
      return new WriterApp(Connect(givenUp ? *givenUp : never));
    });
  } catch (const std::exception& e) {
    CopyError(e.what(), error, errorSize);
  } catch (...) {
    CopyError("iniciar el LibreOffice: error desconegut", error, errorSize);
  }
  return nullptr;
}

// Lets go of the connection and of the local context. Every object the plugin made must be
// gone; a later call starts afresh.
extern "C" __attribute__((visibility("default"))) void trevalo_release_word_app() {
  std::lock_guard lock(connectionMutex);
  currentOffice.reset();
  try {
    Reference<css::lang::XComponent> local(localContext, css::uno::UNO_QUERY);
    if (local.is()) local->dispose();
  } catch (const css::uno::Exception&) {
  }
  localContext.clear();
}
