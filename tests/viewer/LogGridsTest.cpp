// The errors and processing-messages grids as models: rows from the event
// log, the messages' numbering and row heights.

#include "tests/viewer/ViewerMeters.h"
#include "viewer/LogGrids.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Tests the errors grid, the processing stage texts and the messages grid as plain
// TStringGridModel grids, with no widget. Text width and height are passed in as functions:
// CharWidth counts 7 pixels a character and TenPerLine 10 pixels a wrapped line, so each expected
// width and height can be worked by hand. Each test sets its grid up before filling it or
// appending to it.
int CharWidth(const QString& text) { return 7 * int(text.size()); }

// Lines of 7-pixel characters in `width` pixels, 10 pixels each.
int TenPerLine(const QString& text, int width) {
  // At least one character a line, so a width under 7 never divides by zero. For example, 200
  // pixels gives 28 characters.
  const int perLine = std::max(width / 7, 1);
  // Lines rounded up, with at least one. Sixty characters at 28 a line make 3 lines, so 30 pixels.
  return 10 * std::max(1, (int(text.size()) + perLine - 1) / perLine);
}

TEST(ErrorsGrid, CaptionsAndWidthsOnTheGridFont) {
  TStringGridModel grid;
  SetupErrorsGrid(grid, CharWidth);
  const QStringList captions = {"№", "ОШ.", "Дата", "Время", "Номер ош.", "Описание"};
  // Date and time: the layout's 64 pixels, or their texts where wider.
  const int widths[] = {5 * 7 + 10, 3 * 7 + 5, 10 * 7 + 5, 64, 9 * 7 + 5, 30 * 7 + 5};
  ASSERT_EQ(grid.ColCount(), 6);
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(grid.Cells(c, 0), captions[c]);
    EXPECT_EQ(grid.ColWidths(c), widths[c]);
  }
}

TEST(ErrorsGrid, OneRowPerEventAfterACaptionRowThatIsFixedOnlyWithEvents) {
  TStringGridModel grid;
  SetupErrorsGrid(grid, CharWidth);
  // A meter with three events and no hourly or daily records.
  const auto meter = viewertest::BuildMeter({viewertest::Make<QX61Normal>}, 0, 0, 3);
  FillErrorsGrid(grid, *meter);
  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.FixedRows(), 1);
  for (int i = 0; i < 3; ++i) {
    const int r = i + 1;
    // Row r shows event r−1, numbered from 1.
    EXPECT_EQ(grid.Cells(0, r), QString::number(r));
    EXPECT_EQ(grid.Cells(1, r), meter->GetEventEdgeText(i));
    EXPECT_EQ(grid.Cells(2, r), meter->GetEventDateText(i));
    EXPECT_EQ(grid.Cells(3, r), meter->GetEventTimeText(i));
    EXPECT_EQ(grid.Cells(4, r), meter->GetEventCodeText(i));
    EXPECT_EQ(grid.Cells(5, r), meter->GetEventDescription(i));
  }

  // With no events, a refill shrinks the grid to its caption row, which is then not fixed. The
  // caption stays, and the former row 1 reads empty.
  meter->EventCount = 0;
  FillErrorsGrid(grid, *meter);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.FixedRows(), 0);
  EXPECT_EQ(grid.Cells(5, 0), QStringLiteral("Описание"));
  EXPECT_TRUE(grid.Cells(0, 1).isEmpty());
}

struct StageCase {
  int stage;
  const char16_t* text;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage; }

class ProcessingStages : public ::testing::TestWithParam<StageCase> {};

TEST_P(ProcessingStages, OperationTextOfTheStage) {
  EXPECT_EQ(ProcessingStageText(GetParam().stage), QString::fromUtf16(GetParam().text));
}

// Stages 1 to 4 have texts. Stage 0 and stage 5 both give an empty text.
INSTANTIATE_TEST_SUITE_P(Stages, ProcessingStages,
                         ::testing::Values(StageCase{0, u""}, StageCase{1, u"Заполнение таблицы"},
                                           StageCase{2, u"Подведение итогов"}, StageCase{3, u"Обработка ошибок"},
                                           StageCase{4, u"Проверка интеграторов"}, StageCase{5, u""}));

TEST(MessagesGrid, NumberedRowsAsHighAsTheirWrappedTexts) {
  TStringGridModel grid;
  SetupMessagesGrid(grid, CharWidth);
  EXPECT_EQ(grid.ColWidths(0), 4 * 7 + 5);
  EXPECT_EQ(grid.ColWidths(2), 200);
  EXPECT_EQ(grid.ColWidths(3), 200);

  const QString oneLine = QStringLiteral("Нет данных");
  // 60 characters at 28 a line make 3 lines, so 30 pixels.
  const QString threeLines(60, QLatin1Char('x'));  // 28 characters a line in 200 pixels
  AppendProcessingMessage(grid, QStringLiteral("op"), oneLine, QString(), TenPerLine);
  AppendProcessingMessage(grid, QStringLiteral("op"), threeLines, QString(), TenPerLine);
  AppendProcessingMessage(grid, QStringLiteral("op"), oneLine, threeLines, TenPerLine);
  AppendProcessingMessage(grid, QStringLiteral("op"), threeLines, oneLine, TenPerLine);

  ASSERT_EQ(ProcessingMessageCount(grid), 4);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.RowHeights(1), 10);      // no note: the message's height
  EXPECT_EQ(grid.RowHeights(2), 30);
  // Message 10 and note 30: the larger is 30, plus 2 makes 32.
  EXPECT_EQ(grid.RowHeights(3), 30 + 2);  // a note: the larger, plus 2
  EXPECT_EQ(grid.RowHeights(4), 30 + 2);
  EXPECT_EQ(grid.Cells(0, 4), QStringLiteral("4"));
  EXPECT_EQ(grid.Cells(3, 3), threeLines);
  EXPECT_EQ(grid.TopRow(), 1);
}

TEST(MessagesGrid, NumberingStartsAgainAfterAClear) {
  TStringGridModel grid;
  SetupMessagesGrid(grid, CharWidth);
  for (int i = 0; i < 3; ++i) AppendProcessingMessage(grid, "a", "b", "", TenPerLine);
  // Clearing keeps the caption row, whose column 1 still reads "Операция", and numbering starts
  // again from 1.
  ClearProcessingMessages(grid);
  EXPECT_EQ(ProcessingMessageCount(grid), 0);
  EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Операция"));
  AppendProcessingMessage(grid, "a", "second run", "", TenPerLine);
  EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("1"));
  EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("second run"));
  EXPECT_EQ(grid.RowHeights(1), 10);
}

}  // namespace
