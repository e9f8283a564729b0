/*
 * Gives screen readers interfaces for widgets that declare another role, for menu entries and for
 * the menu bar, speaks messages, and paints an extra underline in that bar. InstallAccessibility
 * registers Factory, which Qt then asks for an object's interface; Factory chooses by the object's
 * type, and null leaves the object to Qt. Apart from a role fixed at construction, the interfaces
 * read the widget or action at each query, so changes show without an update here. A menu entry's
 * name also draws on a property of its action and on one shared string. Announcer registers the
 * factory itself, then sends messages through two hidden widgets in turn.
 */
#include "common/accessibility.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

namespace quirell {
namespace {

constexpr const char* kSpokenNameProperty = "quirellSpokenName";

// Shared by the menu entries and empty until SetNotCheckedWords fills it; while it is empty, names
// get no addition.
QString& NotCheckedWords() {
  static QString words;
  return words;
}

// The interface of a widget that is accessible as something else.
class AsInterface final : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface {
public:
  // The role is read once, here: a later change in what accessibleRole() returns is not seen. `as`
  // is the same object as `widget`, so the plain pointer lives as long as the widget does.
  AsInterface(QWidget* widget, AccessibleAs* as)
      : QAccessibleWidget(widget, as->accessibleRole()), as_(as) {}

  // The casts to a named base matter: the caller gets a void*, which must hold the address of that
  // very base, not of the whole object. Value and text are offered only while the widget has them,
  // so a widget with empty words() does not pose as a text.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && as_->hasValue())
      return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface && !as_->words().isEmpty())
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value && as_->hasValue()) return as_->words();
    QString text = QAccessibleWidget::text(t);
    // A label without a name of its own is called by its text, as Qt's own interface does.
    if (t == QAccessible::Name && text.isEmpty())
      if (auto* label = qobject_cast<QLabel*>(widget())) text = label->text();
    return text;
  }

  QStringList actionNames() const override {
    QStringList names;
    const QAccessible::Role r = role();
    if (r == QAccessible::PushButton || r == QAccessible::Button) names << pressAction();
    if (r == QAccessible::SpinBox) names << increaseAction() << decreaseAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      as_->press();
    } else if (name == increaseAction() || name == decreaseAction()) {
      // The step is not compared with minimum() or maximum() here: at a value of 10 with a maximum
      // of 10, an increase passes 11 to setValue().
      as_->setValue(as_->value() + (name == increaseAction() ? 1 : -1));
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

  // Value.
  QVariant currentValue() const override { return as_->value(); }
  void setCurrentValue(const QVariant& value) override { as_->setValue(value.toDouble()); }
  QVariant maximumValue() const override { return as_->maximum(); }
  QVariant minimumValue() const override { return as_->minimum(); }
  QVariant minimumStepSize() const override { return 1; }

  // Text: read-only, no caret, no selection.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // `end` is exclusive and a negative one means the rest: 2 and 5 give three characters, 2 and -1
  // everything from the third on.
  QString text(int start, int end) const override {
    return as_->words().mid(start, end < 0 ? -1 : end - start);
  }
  int characterCount() const override { return int(as_->words().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // The whole text is reported as one run without attributes, whatever the offset.
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    (void)offset;
    return {};
  }

private:
  AccessibleAs* as_;
};

// A menu entry: Qt's own says neither "not checked" nor that an entry opens a submenu.
class MenuEntryInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  MenuEntryInterface(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

  // A reader may keep this interface after the menu or the action is destroyed; the QPointers turn
  // null then and this becomes false. child(), role() and state() use action_ untested, so they
  // may be called only while it is true.
  bool isValid() const override { return owner_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    return owner_ && owner_->window() ? owner_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_);
  }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                         : nullptr;
  }
  int childCount() const override { return action_->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        // Once set, the spoken name wins even if it is empty, since a property holding an empty
        // string is still valid.
        const QVariant spoken = action_->property(kSpokenNameProperty);
        QString name = spoken.isValid() ? spoken.toString() : WithoutAccessKeys(action_->text());
        if (action_->isCheckable() && !action_->isChecked() && !NotCheckedWords().isEmpty())
          name += u' ' + NotCheckedWords();
        return name;
      }
      case QAccessible::Accelerator:
        return action_->shortcut().toString(QKeySequence::NativeText);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  // A menu item, except in our own menu bar: Qt's menus find their children by that
  // role, and Orca takes an entry its menu cannot find for one that has gone.
  QAccessible::Role role() const override {
    if (action_->isSeparator()) return QAccessible::Separator;
    // Only MenuBarInterface finds children whatever their role, so a plain QMenuBar's entries stay
    // menu items.
    if (qobject_cast<MenuBar*>(owner_) && !action_->menu()) return QAccessible::PushButton;
    return QAccessible::MenuItem;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    s.disabled = !action_->isEnabled();
    s.invisible = !action_->isVisible();
    s.focusable = true;
    QAction* active = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(owner_)) active = menu->activeAction();
    if (auto* bar = qobject_cast<QMenuBar*>(owner_)) active = bar->activeAction();
    s.focused = s.selected = active == action_;
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    // A submenu: Orca says "col·lapsat" ("collapsed") of an entry that opens one.
    s.hasPopup = s.expandable = action_->menu() != nullptr;
    // The test of expandable comes first because an entry without a submenu has no menu() to ask.
    s.collapsed = s.expandable && !action_->menu()->isVisible();
    s.expanded = s.expandable && !s.collapsed;
    return s;
  }

  QRect rect() const override {
    QRect r;
    if (auto* menu = qobject_cast<QMenu*>(owner_)) r = menu->actionGeometry(action_);
    if (auto* bar = qobject_cast<QMenuBar*>(owner_)) r = bar->actionGeometry(action_);
    // Readers expect screen coordinates. A null rectangle is returned before the mapping, which
    // also covers an owner that is gone: both casts fail then, and owner_ is not touched.
    return r.isNull() ? r : QRect(owner_->mapToGlobal(r.topLeft()), r.size());
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override {
    return {action_->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!action_->isEnabled()) return;
    // An entry with a submenu ignores a press; it offers only the show-menu action.
    if (name == pressAction() && !action_->menu()) {
      if (auto* menu = qobject_cast<QMenu*>(owner_)) menu->hide(); // as a click on it would
      action_->trigger();
    } else if (name == showMenuAction()) {
      // Making the entry active is also what lets state() report it as focused.
      if (auto* menu = qobject_cast<QMenu*>(owner_)) menu->setActiveAction(action_);
      if (auto* bar = qobject_cast<QMenuBar*>(owner_)) bar->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  QPointer<QWidget> owner_;
  QPointer<QAction> action_;
};

// Our menu bar: its children are its entries, found by their place whatever their role.
class MenuBarInterface final : public QAccessibleWidget {
public:
  explicit MenuBarInterface(MenuBar* bar) : QAccessibleWidget(bar, QAccessible::MenuBar) {}
  MenuBar* bar() const { return static_cast<MenuBar*>(widget()); }
  // Hidden entries and separators count too, so that the indexes agree with those of child() and
  // indexOfChild().
  int childCount() const override { return int(bar()->actions().size()); }
  QAccessibleInterface* child(int index) const override {
    const auto actions = bar()->actions();
    return index >= 0 && index < actions.size()
               ? QAccessible::queryAccessibleInterface(actions.at(index))
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A child that is no QAction casts to null, which is not in the list, so the answer is -1.
    return child ? int(bar()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (QAction* action : bar()->actions()) {
      const QRect r = bar()->actionGeometry(action);
      if (QRect(bar()->mapToGlobal(r.topLeft()), r.size()).contains(x, y))
        return QAccessible::queryAccessibleInterface(action);
    }
    return nullptr;
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (!object) return nullptr;
  // Before the widget test: a MenuBar is a widget but no AccessibleAs, so that branch would return
  // null for it.
  if (auto* bar = qobject_cast<MenuBar*>(object)) return new MenuBarInterface(bar);
  if (object->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(object);
    if (auto* as = dynamic_cast<AccessibleAs*>(widget)) return new AsInterface(widget, as);
    return nullptr;
  }
  if (auto* action = qobject_cast<QAction*>(object)) {
    // The first menu or menu bar found becomes the owner. An action placed in two of them reports
    // only that one as its parent and takes its geometry from it; an action in neither is left to
    // Qt.
    for (QObject* owner : action->associatedObjects())
      if (qobject_cast<QMenu*>(owner) || qobject_cast<QMenuBar*>(owner))
        return new MenuEntryInterface(static_cast<QWidget*>(owner), action);
  }
  return nullptr;
}

} // namespace

// Double ampersands are parked as a control character while the single ones go: "A&juda && B"
// becomes "Ajuda & B". Removing the single ones first would lose both.
QString WithoutAccessKeys(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Factory);
}

Notice::Notice(QWidget* parent) : QWidget(parent) {
  hide(); // explicitly: a shown parent does not show it
}

StatusArea::StatusArea(QWidget* parent) : QWidget(parent) { hide(); }

Announcer::Announcer(QWidget* window) {
  // Before the widgets below exist, since an interface made earlier by Qt would be kept for them.
  InstallAccessibility();
  auto* area = new StatusArea(window);
  // The notices belong to the area and the area to the window, so Say() must not be called once
  // the window is destroyed.
  for (Notice*& notice : notices_)
    notice = new Notice(area);
}

void Announcer::Say(const QString& message) {
  if (message.isEmpty()) return;
  Notice* notice = notices_[next_];
  next_ = 1 - next_;
  // The name is set before the event goes out, because a reader asks for it on receiving the
  // event.
  notice->setAccessibleName(message);
  QAccessibleEvent event(notice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
  last_ = message;
  ++count_;
}

void SetNotCheckedWords(const QString& words) { NotCheckedWords() = words; }

void SetSpokenName(QObject* action, const QString& name) {
  action->setProperty(kSpokenNameProperty, name);
}

void MenuBar::paintEvent(QPaintEvent* event) {
  // The normal painting comes first, or it would cover the added lines.
  QMenuBar::paintEvent(event);
  // Styles that hide access keys, perhaps until Alt is pressed, get no second line either.
  if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)) return;
  QPainter painter(this);
  const QFontMetrics metrics(font());
  for (QAction* action : actions()) {
    const QString text = action->text();
    const qsizetype amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    if (amp < 0 || !QStringLiteral("gjpqy").contains(text.at(amp + 1))) continue;
    const QRect item = actionGeometry(action);
    if (!item.isValid() || !event->rect().intersects(item)) continue;
    // The caption is drawn centred in its item.
    const QString plain = WithoutAccessKeys(text);
    // With the item centred at 100, "Ajuda" 40 wide and "A" 8 wide, the j starts at 100 - 20 + 8 =
    // 88.
    const int left = item.center().x() - metrics.horizontalAdvance(plain) / 2 +
                     metrics.horizontalAdvance(WithoutAccessKeys(text.left(amp)));
    const int baseline = item.top() + (item.height() - metrics.height()) / 2 + metrics.ascent();
    // In an item 24 high from 0, with ascent 12 and descent 4, the baseline is 16 and the line
    // falls at 20. In one only 16 high it would fall at 16, outside, and is held at 14.
    const int y = std::min(baseline + metrics.descent(), item.bottom() - 1);
    const bool active = action == activeAction();
    painter.setPen(
        QPen(palette().color(active ? QPalette::HighlightedText : QPalette::ButtonText), 1));
    // As wide as the letter's ink, hook included, and never narrower than an average letter.
    const QRect ink = metrics.boundingRect(text.at(amp + 1));
    const int width = std::max(ink.width(), metrics.averageCharWidth());
    // The line is centred on the ink: from 88, ink 3 wide starting at -1 and an average width of 7
    // give 88 - 1 - 2 = 85, so it runs from 85 to 91.
    const int from = left + ink.left() + (ink.width() - width) / 2;
    painter.drawLine(from, y, from + width - 1, y);
  }
}

} // namespace quirell
