// Helper of the golden-file check (golden_files.py):
//   DataFileTool write FAMILY OUT       writes the sample meter of FAMILY
//   DataFileTool rewrite FAMILY IN OUT  reads IN (either format) into a new
//                                       meter of FAMILY and writes it to OUT
//   DataFileTool load IN                loads IN as the program does (checks,
//                                       class choice, read) and prints the
//                                       class of the meter it made
// Families and the sample: tests/meters/SampleMeters.h. Any message box
// makes it fail.

#include "platform/Dialogs.h"
#include "tests/meters/DataFileIo.h"
#include "tests/meters/SampleMeters.h"
#include "viewer/DataFileLoad.h"

#include <QCoreApplication>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace {

class FailingDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override {
    std::fprintf(stderr, "message box: %s\n", qPrintable(request.text));
    shown = true;
    return platform::IDOK;
  }
  bool shown = false;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QByteArray mode = argc > 1 ? argv[1] : "";
  if (!((mode == "write" && argc == 4) || (mode == "rewrite" && argc == 5) || (mode == "load" && argc == 3))) {
    std::fprintf(stderr, "usage: %s write FAMILY OUT | rewrite FAMILY IN OUT | load IN\n", argv[0]);
    return 2;
  }
  const samples::Family* family = nullptr;
  if (mode != "load" && !(family = samples::FindFamily(argv[2]))) {
    std::fprintf(stderr, "unknown family %s\n", argv[2]);
    return 2;
  }
  FailingDialogs dialogs;
  platform::SetDialogService(&dialogs);
  bool ok = false;
  if (mode == "load") {
    const LoadedDataFile loaded = LoadDataFileMeter(QString::fromLocal8Bit(argv[2]));
    if (loaded.Meter) {
      const QX61base& meter = *loaded.Meter;
      int status = 0;
      char* name = abi::__cxa_demangle(typeid(meter).name(), nullptr, nullptr, &status);
      std::printf("%s\n", status == 0 ? name : typeid(meter).name());
      std::free(name);
    }
    platform::SetDialogService(nullptr);
    return loaded.Meter && !dialogs.shown ? 0 : 1;
  }
  if (mode == "write") {
    ok = datafileio::Save(*samples::SampleMeter(*family), QString::fromLocal8Bit(argv[3]));
  } else {
    std::unique_ptr<QX61Normal> meter = family->make();
    ok = datafileio::Load(*meter, QString::fromLocal8Bit(argv[3])) &&
         datafileio::Save(*meter, QString::fromLocal8Bit(argv[4]));
  }
  platform::SetDialogService(nullptr);
  return ok && !dialogs.shown ? 0 : 1;
}
