// Copies of the program started at the same moment: exactly one becomes the running copy,
// and every other one hands over to it. The copies are this test program run again, each
// holding back until one agreed instant, so that they race for the name.
#include "common/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using quirell::SingleInstance;

namespace {

using Clock = std::chrono::system_clock;

// One copy: waits for the instant, takes its turn, says "won" or "handed"; a winner then
// counts the activations it receives until its standard input closes.
int RunCopy(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  SingleInstance instance(QString::fromLocal8Bit(argv[2]));
  const Clock::time_point start{Clock::duration(std::stoll(argv[3]))};
  std::this_thread::sleep_until(start - std::chrono::milliseconds(2));
  while (Clock::now() < start) {
  }
  if (instance.HandOverToRunningCopy()) {
    std::puts("handed");
    return 0;
  }
  int activations = 0;
  QObject::connect(&instance, &SingleInstance::activationRequested, [&] { ++activations; });
  std::puts("won");
  std::fflush(stdout);
  // Standard input's end is the signal to stop; read on a thread so the loop keeps serving.
  std::thread([&app] {
    std::string rest;
    while (std::getline(std::cin, rest)) {
    }
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
  }).detach();
  app.exec();
  std::printf("activations %d\n", activations);
  std::fflush(stdout);
  return 0;
}

} // namespace

class TestSingleInstance : public QObject {
  Q_OBJECT
private slots:
  void copiesStartedTogetherElectExactlyOne() {
    constexpr int kRounds = 40;
    constexpr int kCopies = 6;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (int round = 0; round < kRounds; ++round) {
      const QString key = folder.filePath(QStringLiteral("instance-%1").arg(round));
      // Late enough for every copy to be started and waiting.
      const auto start = Clock::now() + std::chrono::milliseconds(300);
      const QString at = QString::number(start.time_since_epoch().count());
      std::vector<std::unique_ptr<QProcess>> copies;
      for (int i = 0; i < kCopies; ++i) {
        auto copy = std::make_unique<QProcess>();
        copy->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copy"), key, at});
        QVERIFY(copy->waitForStarted());
        copies.push_back(std::move(copy));
      }
      int won = 0, handed = 0;
      QProcess* winner = nullptr;
      for (auto& copy : copies) {
        QVERIFY2(copy->waitForReadyRead(10'000) || copy->canReadLine(), "a copy said nothing");
        const QByteArray said = copy->readLine().trimmed();
        if (said == "won") {
          ++won;
          winner = copy.get();
        } else if (said == "handed") {
          ++handed;
          QVERIFY(copy->waitForFinished(10'000));
        } else {
          QFAIL(qPrintable("unexpected answer: " + said));
        }
      }
      QVERIFY2(won == 1, qPrintable(QStringLiteral("round %1: %2 copies run").arg(round).arg(won)));
      QCOMPARE(handed, kCopies - 1);
      winner->closeWriteChannel();
      QVERIFY(winner->waitForFinished(10'000));
      QCOMPARE(winner->readAll().trimmed(),
               QByteArray("activations ") + QByteArray::number(kCopies - 1));
    }
  }

  void aFolderThatCannotHoldTheLockIsGivenUpAtOnce() {
    // The lock's file cannot be made (a full or missing runtime folder): no other copy
    // holds it, so waiting for it to be free would only delay the window.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SingleInstance instance(folder.filePath(QStringLiteral("missing/instance")));
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!instance.HandOverToRunningCopy());
    QVERIFY2(waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
  }
};

int main(int argc, char* argv[]) {
  if (argc == 4 && std::string(argv[1]) == "--copy") return RunCopy(argc, argv);
  QCoreApplication app(argc, argv);
  TestSingleInstance test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_single_instance.moc"
