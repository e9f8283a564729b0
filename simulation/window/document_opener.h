#pragma once
// Hands a document of the data folder to the program made for it, without waiting for that
// program: the desktop's own choice, unless that is the office suite for a document it
// does not show as the lesson needs (a PDF as a drawing, the slide show in its editor,
// the notebook in the word processor), which a viewer, the show itself or a text editor
// found on this computer replaces.
#include <QString>
#include <QStringList>

#include <functional>

namespace trevalo {

// What opening a document asks of the desktop; tests replace it.
struct OpenerSeams {
  // The application the desktop would open this file with; empty when there is none. It
  // may take a while (it asks other programs): the window waits for it with its wait
  // feedback, serving paints and timers.
  std::function<QString(const QString& absolutePath)> associatedApplication;
  // Starts the desktop's opener on the file without waiting; false when it could not start.
  std::function<bool(const QString& absolutePath)> startOpener;
  // The program made for this kind of document, found on this computer, with the
  // arguments that go before the file; empty when there is none. Unset: none.
  std::function<QStringList(const QString& absolutePath)> programFor;
  // Starts a program without waiting; false when it could not start.
  std::function<bool(const QString& program, const QStringList& arguments)> startProgram;

  static OpenerSeams Default();
};

enum class OpenResult { Opened, Missing, Unreadable, NoApplication, OpenerFailed };

// relativePath is resolved against the current directory.
OpenResult OpenDocument(const QString& relativePath, const OpenerSeams& seams);

// Whether the desktop's application (a desktop entry's name) is the office suite, which
// opens PDFs as drawings, the slide show for editing and the notebook as a letter.
bool IsOfficeSuite(const QString& application);

} // namespace trevalo
