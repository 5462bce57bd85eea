#pragma once
// RW58Modif: a liquid meter with the modified firmware: QX61Modif's memory
// map and 64-byte records (the second half in the extension stores), with
// that class's defaults. Its extension values (pressures, volumes, masses,
// operating time) come as they are, without the heat meter's scaling, and
// records without a date or time are never kept.
//
// Its statements are not its own yet: they answer with QX61Modif's.

#include "meters/Qx61modif.h"

class RW58Modif : public QX61Modif {
public:
  void DecodeCurrent() override;
  // The operating-time integrator is kept in hours already.
  QString GetOperatingHoursText() const override;
  // The error codes 1..28 with error time, as RW58Normal.
  void GetErrorCategoriesText(QString& text, float& seconds) override;

  void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                       TDateTime periodStart, bool filterByPeriod) override;
  void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                        TDateTime periodStart, bool filterByPeriod) override;
};
