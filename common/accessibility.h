#pragma once
// What Qt 6.4 does not give a screen reader by itself: spoken messages, controls that are
// something else than their widget class (a label that works as a button, a scroll bar
// that reads as words), and menu entries that say what they are. Both programs install
// it before any window is made: an interface, once asked for, is kept for the object.
#include <QAccessible>
#include <QMenuBar>
#include <QString>
#include <QWidget>

namespace quirell {

// Installs the factory of the interfaces below; safe to call more than once.
void InstallAccessibility();

// A widget that a screen reader should see as `accessibleRole()`. The most derived class
// must have Q_OBJECT, so that the factory is asked for it before Qt's own.
class AccessibleAs {
public:
  virtual ~AccessibleAs() = default;
  virtual QAccessible::Role accessibleRole() const = 0;
  // A value a screen reader reads and sets (spin box, progress bar).
  virtual bool hasValue() const { return false; }
  virtual double value() const { return 0; }
  virtual double minimum() const { return 0; }
  virtual double maximum() const { return 0; }
  virtual void setValue(double) {}
  // The control's text as a screen reader reads it: the value in words, a panel's text.
  virtual QString words() const { return {}; }
  // A button's press action.
  virtual void press() {}
};

// A never-shown widget whose name is the message: a Notification that Orca speaks.
class Notice final : public QWidget, public AccessibleAs {
  Q_OBJECT
public:
  explicit Notice(QWidget* parent);
  QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }
};

// Where the notices live: a never-shown status bar, so that Orca says a notice's words
// without "notification" before them.
class StatusArea final : public QWidget, public AccessibleAs {
  Q_OBJECT
public:
  explicit StatusArea(QWidget* parent);
  QAccessible::Role accessibleRole() const override { return QAccessible::StatusBar; }
};

// Spoken messages. Two notices in a row through one widget collapse into the last, so
// they alternate between two.
class Announcer {
public:
  explicit Announcer(QWidget* window);
  void Say(const QString& message);
  // What was said last, and how many times anything was (for tests).
  const QString& last() const { return last_; }
  int count() const { return count_; }

private:
  Notice* notices_[2];
  int next_ = 0;
  QString last_;
  int count_ = 0;
};

// A menu bar whose entries that open no menu are buttons for a screen reader. Qt's own
// finds its children only while they are menu items. An access key on a letter that
// reaches below the line ("A&juda") gets a second underline below it, where it shows.
class MenuBar final : public QMenuBar {
  Q_OBJECT
public:
  explicit MenuBar(QWidget* parent = nullptr) : QMenuBar(parent) {}

protected:
  void paintEvent(QPaintEvent* event) override;
};

// A caption as said: without the "&" that marks its access key ("&&" is a plain "&").
QString WithoutAccessKeys(QString text);

// The accessible name of a menu entry, when its caption is not enough ("(+)").
void SetSpokenName(QObject* action, const QString& name);
// What a checkable entry adds to its name while it is not checked: Qt 6.4 does not pass
// the checkable state on, so Orca never says it.
void SetNotCheckedWords(const QString& words);

} // namespace quirell
