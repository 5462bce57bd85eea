/*
 * Builds the dialog for the daily statement's heat calculation parameters in code and fills it
 * from CurrentMeter. The constructor lays out three group boxes of formula labels and two edits.
 * Three hidden check boxes carry the meter's properties and, with the season box, drive
 * UpdateFormulaPanels, which shows one leak formula and either the full annual loss term or "0".
 * LoadFromMeter copies the texts and flags that LoadDailyParams computes. Every close goes through
 * done, which keeps the dialog open while an edit holds a value out of range.
 */
#include "reports/forms/DailyParams.h"

#include "meters/CurrentMeter.h"
#include "reports/DailyParamsLogic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The program's dialog, null until assigned.
TDailyParamsFrm* DailyParamsFrm = nullptr;

namespace {

// The parent owns the label, so the dialog's deletion frees it.
QLabel* Text(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// QLabel's automatic text format renders the tag as a subscript, e.g. "T" followed by Sub("хв").
QString Sub(const QString& index) { return QStringLiteral("<sub>") + index + QStringLiteral("</sub>"); }

// One line of labels, left to right.
QHBoxLayout* Line(std::initializer_list<QWidget*> parts) {
  auto* line = new QHBoxLayout;
  // Zero spacing makes the parts of one formula read as a single line of text; the trailing
  // stretch keeps them left-aligned.
  line->setSpacing(0);
  for (QWidget* part : parts) line->addWidget(part);
  line->addStretch(1);
  return line;
}

// A load line: the symbol, the legend, the value label and "(Гкал/ч)".
QHBoxLayout* LoadLine(const QString& symbol, const QString& legend, QLabel* value, QWidget* parent) {
  return Line({Text(symbol, parent), Text(legend + QStringLiteral(" "), parent), value,
               Text(QStringLiteral(" (Гкал/ч)"), parent)});
}

}  // namespace

// CustomizeWindowHint with only the title and close hints leaves the dialog a title bar with a
// close button and nothing else.
TDailyParamsFrm::TDailyParamsFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Параметры расчёта потреблённого тепла"));

  OtopSezonCheck = new QCheckBox(QStringLiteral("Отопительный сезон"), this);
  // Checked by default; LoadFromMeter later sets it from the meter.
  OtopSezonCheck->setChecked(true);
  ZavisLabel = Text(QStringLiteral("Зависимая система"), this);

  GroupBox1 = new QGroupBox(QStringLiteral("Учёт тепловых потерь трубопроводов"), this);
  // Label7, Label9, Label8 and Label6 spell Q, год, т/в and *1/7 of the loss formula.
  // UpdateFormulaPanels either keeps all four or leaves Label7 alone, showing "0".
  Label7 = Text(QStringLiteral("Q"), GroupBox1);
  Label9 = Text(Sub(QStringLiteral("год")), GroupBox1);
  Label8 = Text(Sub(QStringLiteral("т/в")), GroupBox1);
  Label6 = Text(QStringLiteral("*1/7"), GroupBox1);
  QtvLab = Text(QString(), GroupBox1);
  auto* losses = new QVBoxLayout(GroupBox1);
  losses->addLayout(Line({Text(QStringLiteral("Q") + Sub(QStringLiteral("т/в")), GroupBox1),
                          Text(QStringLiteral("="), GroupBox1), Label7, Label9, Label8, Label6,
                          Text(QStringLiteral(" (Гкал)"), GroupBox1)}));
  losses->addLayout(Line({Text(QStringLiteral("Q") + Sub(QStringLiteral("год т/в")), GroupBox1),
                          Text(QStringLiteral(" - Тепловые потери трубопроводов в год "), GroupBox1), QtvLab,
                          Text(QStringLiteral(" (Гкал)"), GroupBox1)}));

  GroupBox2 = new QGroupBox(QStringLiteral("Учёт утечки сетевой воды"), this);
  // The visibility set here for the four leak formulas lasts only until the constructor's final
  // UpdateFormulaPanels.
  ZavisPanel = Text(QStringLiteral("=G1-G2"), GroupBox2);
  NezavisPanel = Text(QStringLiteral("=(G1-G2)+G3"), GroupBox2);
  OdnopotochPanel = Text(QStringLiteral("=0"), GroupBox2);
  OdnopotochPanelG3 = Text(QStringLiteral("=G3"), GroupBox2);
  OdnopotochPanel->hide();
  OdnopotochPanelG3->hide();
  GutLab = Text(QString(), GroupBox2);
  GutLab->hide();
  // Starts at 5.0 degrees, the heating-season value; on closing it must lie between -50 and 50.
  TholWaterEdit = new QLineEdit(QStringLiteral("5.0"), GroupBox2);
  auto* leak = new QVBoxLayout(GroupBox2);
  // The four panels stand at one place: only one of them is shown.
  leak->addLayout(Line({Text(QStringLiteral("Утечка: G") + Sub(QStringLiteral("ут")), GroupBox2),
                        Text(QStringLiteral("=G") + Sub(QStringLiteral("фак ут")), GroupBox2),
                        Text(QStringLiteral(", где"), GroupBox2), ZavisPanel, NezavisPanel, OdnopotochPanel,
                        OdnopotochPanelG3}));
  leak->addLayout(Line({Text(QStringLiteral("G") + Sub(QStringLiteral("фак ут")), GroupBox2),
                        Text(QStringLiteral(" - Фактическая утечка (тонн)"), GroupBox2)}));
  leak->addLayout(Line({Text(QStringLiteral("Температура хол. воды "), GroupBox2),
                        Text(QStringLiteral("T") + Sub(QStringLiteral("хв")) + QStringLiteral(" "), GroupBox2),
                        TholWaterEdit, Text(QStringLiteral(" (град С)"), GroupBox2)}));

  GroupBox3 = new QGroupBox(QStringLiteral("Учет тепла за время неработы"), this);
  TNotWork15 = new QCheckBox(QStringLiteral("Время неработы в течение года > 15 суток"), GroupBox3);
  QotopLab = Text(QString(), GroupBox3);
  QventLab = Text(QString(), GroupBox3);
  QgvsLab = Text(QString(), GroupBox3);
  // Outside air temperature. On closing it must lie between -60 and 30, and it is checked only
  // after the cold-water edit passes.
  AirTEdit = new QLineEdit(QStringLiteral("0.0"), GroupBox3);
  auto* idle = new QVBoxLayout(GroupBox3);
  idle->addWidget(TNotWork15);
  idle->addLayout(LoadLine(QStringLiteral("Q") + Sub(QStringLiteral("о")), QStringLiteral("- Расчётная нагрузка на отопление"),
                           QotopLab, GroupBox3));
  idle->addLayout(LoadLine(QStringLiteral("Q") + Sub(QStringLiteral("в")), QStringLiteral("- Расчётная нагрузка на вентиляцию"),
                           QventLab, GroupBox3));
  idle->addLayout(LoadLine(QStringLiteral("Q") + Sub(QStringLiteral("гвс")),
                           QStringLiteral("- Среднесуточная нагрузка на ГВС"), QgvsLab, GroupBox3));
  idle->addLayout(Line({Text(QStringLiteral("t нв -Средняя температура наружного воздуха за расчётный период "), GroupBox3),
                        AirTEdit, Text(QStringLiteral(" (град С)"), GroupBox3)}));
  idle->addLayout(Line({Text(QStringLiteral("tнв - Расчётная температура наружного воздуха "), GroupBox3),
                        Text(QStringLiteral("-26"), GroupBox3), Text(QStringLiteral(" (град С)"), GroupBox3)}));

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setToolTip(QStringLiteral("Закрыть окно"));
  BitBtn1->setDefault(true);
  // accept goes through the overridden done, so OK is refused too while a value is out of range.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  // Hidden carriers of the meter's properties, set by LoadFromMeter; the QX-61/1 box starts
  // checked.
  DevQX61_1Box = new QCheckBox(this);
  DevQX61_1Box->setChecked(true);
  HaveM3CheckBox = new QCheckBox(this);
  ZavisSystem = new QCheckBox(this);
  for (QCheckBox* hidden : {DevQX61_1Box, HaveM3CheckBox, ZavisSystem}) hidden->hide();
  // Any of the four toggling redraws the formulas, so LoadFromMeter's setChecked calls redraw them
  // as well.
  for (QCheckBox* box : {OtopSezonCheck, DevQX61_1Box, HaveM3CheckBox, ZavisSystem})
    connect(box, &QCheckBox::toggled, this, [this] { UpdateFormulaPanels(); });

  auto* top = new QHBoxLayout;
  top->addWidget(OtopSezonCheck);
  top->addStretch(1);
  top->addWidget(ZavisLabel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  layout->addWidget(GroupBox3);
  layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
  // A single border: as large as the formulas shown, not to be dragged.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Applies the hidden boxes' default states before any meter is loaded.
  UpdateFormulaPanels();
}

TDailyParamsFrm::~TDailyParamsFrm() = default;

void TDailyParamsFrm::LoadFromMeter() {
  const QX61base* meter = CurrentMeter.get();
  // Without a current meter, the dialog keeps what it showed.
  if (!meter) return;
  const DailyParamsLoad load = LoadDailyParams(*meter);
  QtvLab->setText(load.Qtv);
  GutLab->setText(load.Gut);
  QotopLab->setText(load.Qotop);
  QventLab->setText(load.Qvent);
  QgvsLab->setText(load.Qgvs);
  DevQX61_1Box->setChecked(load.DevQX61_1);
  HaveM3CheckBox->setChecked(load.HaveM3);
  ZavisSystem->setChecked(load.ZavisSystem);
  ZavisLabel->setVisible(load.ZavisLabelShown);
  ZavisLabel->setText(load.ZavisLabel);
  // Called explicitly because setChecked emits toggled only on a change, and the hidden boxes may
  // already hold these states.
  UpdateFormulaPanels();
  // Set after the redraw; if it changes, its own toggled redraws again.
  OtopSezonCheck->setChecked(load.OtopSezon);
  TholWaterEdit->setText(load.TholWater);
  AirTEdit->setText(load.AirT);
}

void TDailyParamsFrm::UpdateFormulaPanels() {
  const LeakPanel panel =
      ChooseLeakPanel(HaveM3CheckBox->isChecked(), DevQX61_1Box->isChecked(), ZavisSystem->isChecked());
  ZavisPanel->setVisible(panel == LeakPanel::Zavis);
  NezavisPanel->setVisible(panel == LeakPanel::Nezavis);
  OdnopotochPanel->setVisible(panel == LeakPanel::Odnopotoch);
  OdnopotochPanelG3->setVisible(panel == LeakPanel::OdnopotochG3);
  // An unset result leaves the loss labels as they are. True shows the full term; false shows "0"
  // with its parts hidden.
  if (const std::optional<bool> annual = HeatLossTermShown(DevQX61_1Box->isChecked(), OtopSezonCheck->isChecked())) {
    Label7->setText(*annual ? QStringLiteral("Q") : QStringLiteral("0"));
    for (QLabel* part : {Label6, Label8, Label9}) part->setVisible(*annual);
  }
}

// The upper bound comes before the lower. A refused value keeps the focus on its edit, so the user
// sees which one failed.
bool TDailyParamsFrm::CheckValue(QLineEdit* edit, float upper, float lower) {
  if (CheckParamValue(edit->text(), upper, lower)) return true;
  edit->setFocus();
  return false;
}

// && stops at the first refusal, so only one edit gets the focus.
bool TDailyParamsFrm::FormCloseQuery() { return CheckValue(TholWaterEdit, 50, -50) && CheckValue(AirTEdit, 30, -60); }

void TDailyParamsFrm::done(int result) {
  // The OK button, Esc, the close button: each way of closing comes here.
  if (!FormCloseQuery()) return;
  QDialog::done(result);
}
