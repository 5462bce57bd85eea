#include "tests/golden/GoldenFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace golden {

namespace {

bool RewriteWanted() { return qEnvironmentVariable("KELVOR_REWRITE_GOLDENS") == QLatin1String("1"); }

}  // namespace

QString GoldenPath(const QString& relative) {
  return QStringLiteral(KELVOR_SOURCE_DIR "/tests/golden/") + relative;
}

QString FirstDifferences(const QString& expected, const QString& actual, int maxLines) {
  const QStringList want = expected.split(QLatin1Char('\n'));
  const QStringList got = actual.split(QLatin1Char('\n'));
  QString out;
  int shown = 0;
  const qsizetype count = std::max(want.size(), got.size());
  for (qsizetype i = 0; i < count && shown < maxLines; ++i) {
    const QString* w = i < want.size() ? &want[i] : nullptr;
    const QString* g = i < got.size() ? &got[i] : nullptr;
    if (w && g && *w == *g) continue;
    out += QStringLiteral("line %1\n").arg(i + 1);
    out += QStringLiteral("  golden: ") + (w ? *w : QStringLiteral("<end of file>")) + QLatin1Char('\n');
    out += QStringLiteral("  now:    ") + (g ? *g : QStringLiteral("<end of text>")) + QLatin1Char('\n');
    ++shown;
  }
  return out;
}

::testing::AssertionResult MatchesGolden(const QString& relative, const QString& actual) {
  const QString path = GoldenPath(relative);
  const QByteArray bytes = actual.toUtf8();
  if (RewriteWanted()) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    return ::testing::AssertionSuccess();
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return ::testing::AssertionFailure() << "no golden " << path.toStdString()
                                         << " (KELVOR_REWRITE_GOLDENS=1 writes it)";
  const QString expected = QString::fromUtf8(file.readAll());
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path.toStdString() << " differs:\n"
                                       << FirstDifferences(expected, actual).toStdString()
                                       << "(KELVOR_REWRITE_GOLDENS=1 rewrites it; review the diff)";
}

}  // namespace golden
