// The desktop's menus against the rows both editions must show (tests/editions): what
// the Qt menus display after each step, read from the widgets, not from the model.
#include "simulation/engine/menu_table.h"
#include "simulation/window/main_window.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace trevalo;

namespace {

const QString kRows = QStringLiteral(QUIRELL_SOURCE_DIR "/tests/editions/trevalo_menus.txt");

// The caption without its access key, and the key's letter.
std::pair<QString, QString> Shown(const QString& text) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(text);
  QString letter = "-";
  if (!mnemonic.isEmpty()) letter = QKeySequence(mnemonic[0].key()).toString().toLower();
  QString caption = text;
  caption.replace(QRegularExpression("&(.)"), "\\1");
  return {caption, letter};
}

void Rows(const MainWindow& w, const std::vector<MenuItem>& items, bool parentsShown,
          QStringList& out) {
  const ControlsModel& c = w.model().controls();
  for (const MenuItem& item : items) {
    const MenuEntry& entry = c.*(item.entry);
    QMenu* menu = w.menu(entry);
    QAction* action = menu ? menu->menuAction() : w.action(entry);
    QVERIFY2(action, item.id);
    const auto [caption, letter] = Shown(action->text());
    const bool enabled = parentsShown && action->isEnabled();
    const QString checked = action->isCheckable() ? (action->isChecked() ? "1" : "0") : "-";
    out << QStringLiteral("%1\t%2\t%3\t%4\t%5")
               .arg(item.id, caption, letter, enabled ? "1" : "0", checked);
    Rows(w, item.children, enabled, out);
  }
}

} // namespace

class MenuEditionsTest : public QObject {
  Q_OBJECT
private slots:
  void theDesktopShowsTheRecordedMenus() {
    QFile file(kRows);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(kRows));
    const QStringList recorded = QString::fromUtf8(file.readAll()).split('\n');
    file.close();

    // As the page starts without a count file: the default budget.
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    QStringList written;
    for (const QString& line : recorded) {
      if (line.startsWith('#')) written << line;
      if (!line.startsWith("do")) continue;
      written << line;
      const QStringList path = line.split(' ', Qt::SkipEmptyParts).mid(1);
      if (!path.isEmpty()) {
        const MenuItem* item = FindMenuItem(path.last().toStdString());
        QVERIFY2(item, qPrintable(line));
        // The path in the file is the table's own.
        QStringList wanted;
        for (const MenuItem* m : MenuPath(item->id))
          wanted << m->id;
        QCOMPARE(path, wanted);
        QAction* action = w.action(w.model().controls().*(item->entry));
        QVERIFY(action && action->isEnabled());
        action->trigger();
      }
      Rows(w, MenuBar(), true, written);
    }
    written << "";
    if (qEnvironmentVariableIsSet("QUIRELL_WRITE_MENUS")) {
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(written.join('\n').toUtf8());
      return;
    }
    QCOMPARE(written.size(), recorded.size());
    for (int i = 0; i < written.size(); ++i)
      QCOMPARE(written[i], recorded[i]);
  }
};

QTEST_MAIN(MenuEditionsTest)
#include "test_menu_editions.moc"
