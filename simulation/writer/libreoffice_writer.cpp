// The word processor of the report actions as LibreOffice Writer, driven through UNO. Built
// as a plugin that Trevalo loads at run time, so that Trevalo itself links nothing of
// LibreOffice.
#include "simulation/window/word_processor.h"

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>
#include <rtl/ustring.hxx>

#include <cstring>
#include <fstream>
#include <mutex>

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace {

std::string ToUtf8(const OUString& text) {
  return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr();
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

// One office per process: a second application object reuses the connection while the
// office runs, and starts it again once the user has closed it.
Reference<css::uno::XComponentContext> OfficeContext() {
  static std::mutex mutex;
  static Reference<css::uno::XComponentContext> context;
  std::lock_guard lock(mutex);
  if (context.is()) {
    try {
      css::frame::Desktop::create(context);
      return context;
    } catch (const css::uno::RuntimeException&) {
      context.clear();
    }
  }
  context = cppu::bootstrap();
  return context;
}

class WriterSelection final : public trevalo::WordSelection {
public:
  WriterSelection(Reference<css::uno::XComponentContext> context,
                  Reference<css::frame::XController> controller)
      : context_(std::move(context)), controller_(std::move(controller)) {}

  void GoToFirstLine() override {
    Guarded("go to the first line", [&] {
      Reference<css::text::XTextViewCursorSupplier> supplier(controller_, UNO_QUERY_THROW);
      supplier->getViewCursor()->gotoStart(false);
    });
  }

  void Paste() override {
    Guarded("paste", [&] {
      Reference<css::frame::XDispatchProvider> frame(controller_->getFrame(), UNO_QUERY_THROW);
      css::frame::DispatchHelper::create(context_)->executeDispatch(
          frame, ".uno:Paste", "", 0, css::uno::Sequence<css::beans::PropertyValue>());
    });
  }

private:
  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XController> controller_;
};

class WriterApp final : public trevalo::WordApp {
public:
  explicit WriterApp(Reference<css::uno::XComponentContext> context)
      : context_(std::move(context)), desktop_(css::frame::Desktop::create(context_)) {}

  void OpenDocument(const std::string& fullPath) override {
    Guarded("open", [&] {
      // Checked here: Writer would ask about a missing or unreadable file in a dialog of
      // its own, and the window would wait for the answer.
      if (!std::ifstream(fullPath, std::ios::binary))
        throw std::runtime_error("open: cannot read: " + fullPath);
      OUString url;
      const OUString path(fullPath.data(), fullPath.size(), RTL_TEXTENCODING_UTF8);
      if (osl::FileBase::getFileURLFromSystemPath(path, url) != osl::FileBase::E_None)
        throw std::runtime_error("open: not a path: " + fullPath);
      // "_blank": a document already open is opened again, in a frame of its own.
      Reference<css::lang::XComponent> component = desktop_->loadComponentFromURL(
          url, "_blank", 0, css::uno::Sequence<css::beans::PropertyValue>());
      Reference<css::frame::XModel> model(component, css::uno::UNO_QUERY);
      if (!model.is() || !model->getCurrentController().is())
        throw std::runtime_error("open: not loaded: " + fullPath);
      controller_ = model->getCurrentController();
    });
  }

  void SetVisible(bool visible) override {
    Guarded("show",
            [&] { CurrentController()->getFrame()->getContainerWindow()->setVisible(visible); });
  }

  std::shared_ptr<trevalo::WordSelection> Selection() override {
    return std::make_shared<WriterSelection>(context_, CurrentController());
  }

private:
  const Reference<css::frame::XController>& CurrentController() const {
    if (!controller_.is()) throw std::runtime_error("no open document");
    return controller_;
  }

  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XDesktop2> desktop_;
  Reference<css::frame::XController> controller_;
};

void CopyError(const std::string& text, char* error, std::size_t size) {
  if (!error || size == 0) return;
  std::strncpy(error, text.c_str(), size - 1);
  error[size - 1] = '\0';
}

} // namespace

extern "C" __attribute__((visibility("default"))) trevalo::WordApp*
trevalo_create_word_app(char* error, std::size_t errorSize) {
  try {
    return Guarded("start LibreOffice", [] { return new WriterApp(OfficeContext()); });
  } catch (const std::exception& e) {
    CopyError(e.what(), error, errorSize);
  } catch (...) {
    CopyError("start LibreOffice: unknown failure", error, errorSize);
  }
  return nullptr;
}
