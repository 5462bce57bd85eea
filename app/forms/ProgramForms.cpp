/*
 * Builds every form of the program in a fixed order, publishes each one through its global
 * pointer, and then wires the links between forms once they all exist. Each FormSlot owns one
 * form: Create sets the form's global, and the slot's destructor clears that global. The members
 * of Slots are declared in creation order, so C++ destroys them in reverse. The peers installed at
 * the end of the constructor are removed first, by ~Slots. peersInstalled guards that removal, so
 * a constructor that throws partway leaves the peers alone while the forms already built are still
 * deleted.
 */
#include "app/forms/ProgramForms.h"

#include "app/ProgramSettings.h"
#include "app/forms/AboutKelvorM.h"
#include "app/forms/SDIMain.h"
#include "export/forms/EditItemsForm.h"
#include "export/forms/EditPhonesForm.h"
#include "export/forms/XMLExportForm.h"
#include "link/forms/ParamsDialogMeterList.h"
#include "link/forms/QueryContReadForm.h"
#include "link/forms/ReadForm.h"
#include "link/line/ContinueReadQuestion.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/DBProgress.h"
#include "meterdb/forms/EdParams.h"
#include "platform/ToolkitTranslations.h"
#include "platform/forms/DialogOwner.h"
#include "reports/ClassicReportsForm.h"
#include "reports/ReportsForm.h"
#include "reports/forms/DailyParams.h"
#include "reports/forms/DailyReportForm.h"
#include "reports/forms/HourReportForm.h"
#include "reports/StatementPeers.h"
#include "viewer/forms/SementsView.h"

#include <utility>

namespace {

// One form and its global pointer: the pointer is set while the form lives.
template <class T>
class FormSlot {
public:
  explicit FormSlot(T*& global) : global_(global) {}
  // The global is cleared only if it still names this slot's form, so a pointer that something
  // else has since repointed is left as it is.
  ~FormSlot() {
    if (global_ == form_.get()) global_ = nullptr;
  }
  FormSlot(const FormSlot&) = delete;
  FormSlot& operator=(const FormSlot&) = delete;

  template <class... Args>
  T& Create(Args&&... args) {
    // If the form's constructor throws, form_ and the global keep their old values. A second
    // Create deletes the earlier form and points the global at the new one.
    form_ = std::make_unique<T>(std::forward<Args>(args)...);
    global_ = form_.get();
    return *form_;
  }
  // Precondition: Create has run; before that form_ is null and this dereferences it.
  T& operator*() const { return *form_; }

private:
  // A reference to the global itself, so the slot writes it directly; the global must outlive the
  // slot.
  T*& global_;
  std::unique_ptr<T> form_;
};

}  // namespace

// Members in the order of creation; they are destroyed in reverse.
struct ProgramForms::Slots {
  // The toolkit's own dialogs and buttons in Russian, from the first form on.
  platform::ToolkitTranslations translations;
  FormSlot<TSDIAppForm> main{SDIAppForm};                     // 1
  FormSlot<TAddEditCounterFrm> addEditCounter{AddEditCounterFrm};  // 2
  FormSlot<TReportsFrm> reports{ReportsFrm};                  // 3
  FormSlot<TDBProgressFrm> dbProgress{DBProgressFrm};         // 4
  FormSlot<TSegViewFrm> segView{SegViewFrm};                  // 5
  FormSlot<TParamsFrm> params{ParamsFrm};                     // 6
  FormSlot<TDailyParamsFrm> dailyParams{DailyParamsFrm};      // 7
  FormSlot<TAboutBox> about{AboutBox};                        // 8
  FormSlot<TDailyReportFrm> dailyReport{DailyReportFrm};      // 9: sets DailyReportWindow
  FormSlot<THourReportFrm> hourReport{HourReportFrm};         // 10: sets HourReportWindow
  // Has no global pointer. It is declared between slots 10 and 11, so it is built before the
  // reading window that receives it and destroyed after that window.
  std::unique_ptr<ParamsDialogMeterList> meterList;           // the reading window's view of 2 and 6
  FormSlot<TReadFrm> read{ReadFrm};                           // 11
  FormSlot<TQueryContReadFrm> queryContRead{QueryContReadFrm};  // 12
  FormSlot<TClassicReportsFrm> classicReports{ClassicReportsFrm};  // 13
  FormSlot<TEditItemsFrm> editItems{EditItemsFrm};            // 14
  FormSlot<TEditPhonesFrm> editPhones{EditPhonesFrm};         // 15
  FormSlot<TXMLExportFrm> xmlExport{XMLExportFrm};            // 16: loads its three lists
  // Set only after the last peer is installed. ~Slots runs before any member is destroyed, so the
  // peers are withdrawn while the forms they point to still exist.
  bool peersInstalled = false;

  ~Slots() {
    if (!peersInstalled) return;
    SetZeltExportWindow(nullptr);
    SetProcessingMessagesView(nullptr);
    // The question peer is cleared only if it still points at this program's form.
    if (CurrentContinueReadQuestion() == &*queryContRead) SetContinueReadQuestion(nullptr);
    platform::SetMainWindow(nullptr);
  }
};

ProgramForms::ProgramForms(const QStringList& arguments) : slots_(std::make_unique<Slots>()) {
  Slots& s = *slots_;
  TSDIAppForm& main = s.main.Create();
  main.StartupArguments = arguments;
  TAddEditCounterFrm& counter = s.addEditCounter.Create(&main);
  s.reports.Create();
  TDBProgressFrm& progress = s.dbProgress.Create(&main);
  s.segView.Create(main.ClientArea());
  (*s.segView).hide();
  // The parameters dialog takes references to the counter editor and the progress form, so both
  // must be created before it.
  TParamsFrm& params = s.params.Create(counter, progress, ProgramIniFileName(), &main);
  s.dailyParams.Create(&main);
  s.about.Create(&main);
  s.dailyReport.Create(&main);
  s.hourReport.Create(&main);
  // Built after params and counter because it holds both.
  s.meterList = std::make_unique<ParamsDialogMeterList>(params, counter);
  s.read.Create(*s.meterList, &main);
  s.queryContRead.Create(&main);
  s.classicReports.Create();
  s.editItems.Create(&main);
  s.editPhones.Create(&main);
  s.xmlExport.Create(&main);

  // The peers are installed only once every form exists. The flag follows them, so teardown
  // withdraws exactly what was installed.
  platform::SetMainWindow(&main);
  SetContinueReadQuestion(&*s.queryContRead);
  SetProcessingMessagesView(&*s.segView);
  SetZeltExportWindow(&*s.xmlExport);
  s.peersInstalled = true;
  // Runs last because it reaches the viewer and the reading window through their globals, which
  // are set by now.
  main.AttachForms();
}

ProgramForms::~ProgramForms() = default;

TSDIAppForm& ProgramForms::MainWindow() { return *slots_->main; }
