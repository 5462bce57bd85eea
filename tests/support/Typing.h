#pragma once
// A user's entry into a field: the field's whole text typed over, then
// Enter. QTest types Latin letters, digits and signs only.

#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testsupport {

inline void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace testsupport
