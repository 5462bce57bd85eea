#pragma once
// QX61Modif06: the modified firmware of version 6. Its records carry the
// extension values unscaled; two texts show the stored operating time.

#include "meters/Qx61modif.h"

class QX61Modif06 : public QX61Modif {
public:
  // ---- Virtual operations added to QX61Modif's ----

  // The extension's operating time (seconds, as stored), 3 decimals.
  virtual QString GetHourExtValueText(int i) const;
  virtual QString GetDayExtValueText(int i) const;

  // ---- Overrides ----

  // As QX61Modif's, every value taken unscaled.
  void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                       TDateTime periodStart, bool filterByPeriod) override;
  void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                        TDateTime periodStart, bool filterByPeriod) override;
};
