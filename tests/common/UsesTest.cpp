#include "common/Uses.h"

#include "platform/SystemError.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ErrorBoxes, SystemErrorShowsCodeAndText) {
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"),
                                QStringLiteral("Не удается открыть порт COM1.\nКод ошибки:\t2\nОписание:\t") +
                                    platform::SystemErrorText(ENOENT));
  ShowErrorBox(QStringLiteral("Не удается открыть порт COM1."), ENOENT);
}

TEST(ErrorBoxes, CodeZeroTakesTheLastError) {
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"),
                                QStringLiteral("x\nКод ошибки:\t13\nОписание:\t") + platform::SystemErrorText(EACCES));
  platform::SetLastError(EACCES);
  ShowErrorBox(QStringLiteral("x"));
}

TEST(ErrorBoxes, FileReadErrorTellsAShortReadFromAFailedOne) {
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"),
                                QStringLiteral("Не удалось прочитать полный объём данных из файла a.QXR.\n"
                                               "Возможно, длина файла меньше необходимой."));
  platform::SetLastError(0);
  ShowFileReadError(QStringLiteral("a.QXR"));
  EXPECT_EQ(testsupport::Dialogs().Shown().back().flags & platform::MB_SYSTEMMODAL, platform::MB_SYSTEMMODAL);

  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Ошибка чтения файла b.QXR\nКод ошибки:\t5\nОписание:\t") +
                                                             platform::SystemErrorText(EIO));
  platform::SetLastError(EIO);
  ShowFileReadError(QStringLiteral("b.QXR"));
}

}  // namespace

#include "platform/KeepAwake.h"

#include <thread>

namespace {

TEST(KeepAwake, EachThreadsRequestEndsWithTheThread) {
  EXPECT_FALSE(platform::KeepAwakeActive());
  KeepAwakeOn();
  KeepAwakeOn();  // one request per thread, however often asked
  std::thread worker([] {
    KeepAwakeOn();
    EXPECT_TRUE(platform::KeepAwakeActive());
  });
  worker.join();
  EXPECT_TRUE(platform::KeepAwakeActive());
  KeepAwakeOff();
  EXPECT_FALSE(platform::KeepAwakeActive());  // the worker's request ended with it
}

}  // namespace
