#pragma once
// The reading window's view of the parameters dialog (TParamsFrm): its meter
// database, and its meter dialog (TAddEditCounterFrm) for the numbers and for
// adding a meter the transfer adapter brought but the list lacks. The program start makes one for the program's dialogs and hands it
// to TReadFrm.

#include "link/ReadFormLogic.h"

class TAddEditCounterFrm;
class TParamsFrm;

class ParamsDialogMeterList : public ReadFormMeterList {
public:
  // Both are borrowed and must outlive this object.
  ParamsDialogMeterList(TParamsFrm& params, TAddEditCounterFrm& counter);

  MeterDatabase& Database() override;
  QString EditNumberText() const override;
  QString LastAddedNumber() const override;
  void AddMeter(const QString& number, int model, bool catalogueBox) override;

private:
  TParamsFrm& params_;
  TAddEditCounterFrm& counter_;
};
