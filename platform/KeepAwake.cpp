#include "platform/KeepAwake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QLoggingCategory>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

Q_LOGGING_CATEGORY(lcKeepAwake, "kelvor.keepawake")

std::atomic<int> g_requests{0};

std::mutex g_mutex;
KeepAwakeBackend* g_backend = nullptr;  // guarded by g_mutex
bool g_held = false;                    // guarded by g_mutex

// Brings the backend in line with the requests. Every change of a request
// ends here, so the last one to run sees the final count.
void Reconcile() {
  std::lock_guard lock(g_mutex);
  if (!g_backend) return;
  const bool wanted = g_requests.load() > 0;
  if (wanted && !g_held) {
    g_held = g_backend->Acquire();
  } else if (!wanted && g_held) {
    g_backend->Release();
    g_held = false;
  }
}

// The calling thread's request; withdrawn when the thread ends.
struct ThreadRequest {
  bool on = false;
  void Set(bool value) {
    if (value == on) return;
    on = value;
    g_requests += value ? 1 : -1;
    Reconcile();
  }
  ~ThreadRequest() { Set(false); }
};

thread_local ThreadRequest t_request;

const QString kLogindService = QStringLiteral("org.freedesktop.login1");

// logind keeps the inhibitor while the descriptor it hands out stays open.
class LogindInhibitor : public KeepAwakeBackend {
public:
  bool Acquire() override {
    QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << QStringLiteral("KelvorM")
         << QStringLiteral("Считывание данных прибора") << QStringLiteral("block");
    // A port thread may be the caller: do not let a stuck bus hold it long.
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 1000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      fd_ = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
      if (fd_.isValid()) return true;
    }
    qCWarning(lcKeepAwake) << "logind refused the inhibitor:" << reply.errorName() << reply.errorMessage();
    return false;
  }
  void Release() override { fd_ = QDBusUnixFileDescriptor(); }

private:
  QDBusUnixFileDescriptor fd_;
};

}  // namespace

void SetThreadKeepAwake(bool on) { t_request.Set(on); }

bool KeepAwakeActive() { return g_requests.load() > 0; }

void SetKeepAwakeBackend(KeepAwakeBackend* backend) {
  {
    std::lock_guard lock(g_mutex);
    if (g_held) g_backend->Release();
    g_held = false;
    g_backend = backend;
  }
  Reconcile();
}

void LoadKeepAwakeService() {
  static std::once_flag once;
  std::call_once(once, [] {
    QDBusConnection bus = QDBusConnection::systemBus();
    QString missing;
    if (!bus.isConnected()) {
      missing = QStringLiteral("no system bus");
    } else if (!(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing)) {
      missing = QStringLiteral("the system bus passes no file descriptors");
    } else if (!bus.interface() || !bus.interface()->isServiceRegistered(kLogindService).value()) {
      missing = QStringLiteral("systemd-logind is not running");
    }
    if (!missing.isEmpty()) {
      qCInfo(lcKeepAwake).noquote() << "Readings will not keep the system awake:" << missing;
      return;
    }
    // Lives to the end of the process: thread-exit releases may run late.
    SetKeepAwakeBackend(new LogindInhibitor);
  });
}

}  // namespace platform
