#include "link/forms/ParamsDialogMeterList.h"

#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

ParamsDialogMeterList::ParamsDialogMeterList(TParamsFrm& params, TAddEditCounterFrm& counter)
    : params_(params), counter_(counter) {}

MeterDatabase& ParamsDialogMeterList::Database() { return params_.Database; }

QString ParamsDialogMeterList::EditNumberText() const { return counter_.NumberEdit->text(); }

QString ParamsDialogMeterList::LastAddedNumber() const { return counter_.LastAddedNumber; }

void ParamsDialogMeterList::AddMeter(const QString& number, int model, bool catalogueBox) {
  counter_.NumberEdit->setText(number);
  if (const int index = ModelListIndex(model); index >= 0) counter_.TypeComboBox->setCurrentIndex(index);
  counter_.CreateCatalogCheckBox->setEnabled(catalogueBox);
  // The meter dialog keeps the number it was given, read-only.
  params_.ClearNumberOnAdd = false;
  params_.AddBtnClick();
  // Only this add goes without the box: the user's next one has it.
  counter_.CreateCatalogCheckBox->setEnabled(true);
  params_.SaveMeterDatabase();
}
