/*
 * Decodes hourly and daily archive blocks through QX61Modif's shared decoders with every value
 * left unscaled, and renders the operating time stored in an extension record as text with three
 * decimals.
 */
#include "meters/Qx61modif06.h"

#include "meters/RecordFieldText.h"

void QX61Modif06::DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                                  TDateTime periodEnd, TDateTime periodStart,
                                  bool filterByPeriod) {
  DecodeModifHourBlock(block, done, periodEnd, periodStart, filterByPeriod, kUnscaled);
}

void QX61Modif06::DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                   TDateTime periodEnd, TDateTime periodStart,
                                   bool filterByPeriod) {
  DecodeModifDayBlock(block, done, periodEnd, periodStart, filterByPeriod, kUnscaled);
}

QString QX61Modif06::GetHourExtValueText(int i) const {
  // The hourly and daily texts differ only in which record array index i reads from.
  return StoreValueText(HourExtRecords, i, true, &ModifExtRecord::WorkTime, 3);
}

QString QX61Modif06::GetDayExtValueText(int i) const {
  return StoreValueText(DayExtRecords, i, true, &ModifExtRecord::WorkTime, 3);
}
