// RW58Modif: decoders and texts of the modified-firmware liquid meter.

#include "meters/lines/Rw58modif.h"

#include "meters/lines/Rw58Common.h"
#include "platform/Format.h"

void RW58Modif::DecodeCurrent() {
  TDateTime date = 0.0;
  TDateTime time = 0.0;
  Current = rw58::DecodeCurrentBlock(RawCurrent, rw58::CurrentLayout::Modified, date, time);
  CheckDateTime(date, time);
}

QString RW58Modif::GetOperatingHoursText() const {
  return platform::FixedText(Current.WorkTime, 10, 5);
}

void RW58Modif::GetErrorCategoriesText(QString& text, float& seconds) {
  text = rw58::ErrorCodesText(ErrorTotals);
  seconds = ErrorTotals[0].Seconds;
}

// The first halves sit where the heat meter's do; the second halves are
// copied unscaled.
void RW58Modif::DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                                TDateTime periodEnd, TDateTime periodStart, bool filterByPeriod) {
  DecodeModifHourBlock(block, done, periodEnd, periodStart, filterByPeriod, kUnscaled);
}

void RW58Modif::DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                 TDateTime periodEnd, TDateTime periodStart, bool filterByPeriod) {
  DecodeModifDayBlock(block, done, periodEnd, periodStart, filterByPeriod, kUnscaled,
                      QStringLiteral("Из прибора считана дата неверного формата."));
}
