/*
 * kModelQX61_3 alone has two names, picked by model3A. The 0 that ModelFromVersionText gives for
 * an unknown c2 falls to the empty default.
 */
#include "common/MeterModel.h"

QString MeterModelName(std::int64_t model, bool model3A) {
  switch (model) {
    case kModelQX61_1: return QStringLiteral("QX-61/1");
    case kModelQX61_2: return QStringLiteral("QX-61/2");
    case kModelQX61_2M: return QStringLiteral("QX-61/2M");
    case kModelQX61_3: return model3A ? QStringLiteral("QX-61/3A") : QStringLiteral("QX-61/3");
    case kModelRW5801: return QStringLiteral("RW5801");
    case kModelRW5802: return QStringLiteral("RW5802");
    default: return QString();
  }
}
