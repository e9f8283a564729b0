#pragma once
// Hands a document of the data folder to the desktop, which opens it in the application
// associated with its type, without waiting for that application.
#include <QString>

#include <functional>

namespace trevalo {

// What opening a document asks of the desktop; tests replace it.
struct OpenerSeams {
  // The application the desktop would open this file with; empty when there is none.
  std::function<QString(const QString& absolutePath)> associatedApplication;
  // Starts the desktop's opener on the file without waiting; false when it could not start.
  std::function<bool(const QString& absolutePath)> startOpener;

  static OpenerSeams Default();
};

enum class OpenResult { Opened, Missing, Unreadable, NoApplication, OpenerFailed };

// relativePath is resolved against the current directory.
OpenResult OpenDocument(const QString& relativePath, const OpenerSeams& seams);

} // namespace trevalo
