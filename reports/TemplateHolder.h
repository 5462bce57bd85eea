#pragma once
// What the two template holders (TReportsFrm, TClassicReportsFrm) share: the
// statement templates of one style, each loaded from the program's compiled-in
// resources (":/reports/<folder>/<name>.json") when it is first used, the
// holder's own pair of row data sets, and the value and print events the
// templates are stored with.
// The holders are never shown: plain objects made once at start that live
// until the program ends. A builder takes a template and a data set from a
// holder and installs its own events on the template for one output.

#include "platform/report/LazyTemplate.h"
#include "platform/report/ReportObjects.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class TTemplateHolder {
public:
  virtual ~TTemplateHolder();
  TTemplateHolder(const TTemplateHolder&) = delete;
  TTemplateHolder& operator=(const TTemplateHolder&) = delete;

  // The form's caption ("ReportsFrm", "ClassicReportsFrm").
  const QString& Caption() const { return caption_; }

  // Rows by count; the builders set the count. The master band of every
  // hourly template names the first, of every daily template and of the
  // errors statement the second.
  platform::TfrxUserDataSet frxUserHoursDataSet{QStringLiteral("frxUserHoursDataSet")};
  platform::TfrxUserDataSet frxUserDailyDataSet{QStringLiteral("frxUserDailyDataSet")};

  // What a template is, for its data set and its stored events.
  enum class TemplateKind {
    HeatDaily,
    HeatHourly,
    LiquidDaily,   // lists no data set and binds no event
    LiquidHourly,  // the same
    Errors,        // rows of the daily data set
  };

  // One template of a holder: its component name, the holder's member that
  // stands for it and its kind.
  template <class Holder>
  struct TemplateSlot {
    const char* name;
    platform::LazyTemplate Holder::*member;
    TemplateKind kind;
  };

  // The templates in the order the holder names them, every one loaded.
  std::vector<platform::TfrxReport*> Templates() const;
  // The template of this component name (loaded), or null.
  platform::TfrxReport* FindTemplate(const QString& name) const;

  // The events the templates are stored with; a builder replaces them on the
  // template it drives. A variable asked of the stored value event alone
  // prints "-----".
  void frxHourRptGetValue(const QString& varName, QVariant& value);
  void frxHourRptNewGetValue(platform::TfrxComponent* sender, const QString& varName, QVariant& value);
  void frxHourRptBeforePrint(platform::TfrxComponent* sender);

protected:
  TTemplateHolder(QString caption, QString folder);

  // Names `member` as the template of this name. At its first use it is
  // loaded from the holder's folder, its master band bound to the data set
  // of its kind and the stored events installed (the new-style value event
  // only where asked). A template that cannot be loaded is a broken build:
  // platform::Exception naming it.
  void DeclareTemplate(platform::LazyTemplate& member, const QString& name, TemplateKind kind, bool newValueEvent);

private:
  std::unique_ptr<platform::TfrxReport> LoadTemplate(const QString& name, TemplateKind kind, bool newValueEvent);

  QString caption_;
  QString folder_;
  std::vector<std::pair<QString, platform::LazyTemplate*>> templates_;  // name and member
};
