/*
 * Turns the phone mask, where '9' marks an optional digit and '0' a required one, into Qt's
 * input-mask syntax and into the field's empty and display texts. It also checks a filled text
 * against the required positions.
 */
#include "export/PhoneMask.h"

namespace {

bool IsMaskDigit(QChar c) { return c == u'9' || c == u'0'; }

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Characters with a meaning of their own in a QLineEdit input mask.
bool IsQtMaskMeta(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c); }

}  // namespace

QString PhoneInputMask() {
  QString mask;
  // For kPhoneMask this gives "+7(000)999-99-99;_": the two digit letters swap, and no other
  // character needs escaping.
  for (const QChar c : kPhoneMask) {
    if (c == u'9')
      mask += u'0';
    else if (c == u'0')
      mask += u'9';
    else if (IsQtMaskMeta(c))
      mask += QStringLiteral("\\") + c;
    else
      mask += c;
  }
  return mask + u';' + QChar(kPhoneBlank);
}

QString EmptyPhoneText() {
  QString text = kPhoneMask;
  for (QChar& c : text) {
    if (IsMaskDigit(c)) c = u' ';
  }
  return text;
}

QString PhoneTextFromDisplay(const QString& display) {
  QString text = display;
  text.replace(QChar(kPhoneBlank), u' ');
  return text;
}

int FirstMissingPhoneDigit(const QString& text) {
  for (qsizetype i = 0; i < kPhoneMask.size(); ++i) {
    // A position past the text's end counts as missing. Only '0' positions are checked, so a blank
    // area code passes.
    if (kPhoneMask[i] == u'0' && (i >= text.size() || !IsAsciiDigit(text[i]))) return static_cast<int>(i);
  }
  return -1;
}
